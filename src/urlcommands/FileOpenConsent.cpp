#include "urlcommands/FileOpenConsent.h"

#include "utilities/VisibleText.h"

#include <utility>

std::string openRequestQuestion(const std::filesystem::path& file)
{
    return "Open this file, requested by another program?\n\n\u201C" + visibletext::shownFileName(file) + "\u201D\nin " +
           visibletext::shownPath(file.parent_path());
}

void FileOpenConsent::request(const std::filesystem::path& file, Decided decided)
{
    const auto key = file.lexically_normal();
    auto [consent, isNew] = consents_.try_emplace(key);
    if (consent->second.answer != Answer::waiting) {
        decided(consent->second.answer == Answer::yes);
        return;
    }
    consent->second.waiting.push_back(std::move(decided));
    if (isNew) {
        queue_.push_back(key);
        askNext();
    }
}

void FileOpenConsent::askNext()
{
    if (asking_ || queue_.empty())
        return;
    const std::filesystem::path file = queue_.front();
    queue_.pop_front();
    asking_ = true;
    try {
        // An answer that comes after this consent has gone is heard by no one.
        ask_(openRequestQuestion(file), [this, alive = std::weak_ptr<bool>(alive_), file](bool allowed) {
            if (!alive.expired())
                answered(file, allowed);
        });
    } catch (...) {
        // Unasked: the requests waiting for it are dropped, and a later one asks again.
        if (consents_[file].answer == Answer::waiting) {
            asking_ = false;
            consents_.erase(file);
        }
        throw;
    }
}

void FileOpenConsent::answered(const std::filesystem::path& file, bool allowed)
{
    Consent& consent = consents_[file];
    if (consent.answer != Answer::waiting)
        return;
    consent.answer = allowed ? Answer::yes : Answer::no;
    const std::vector<Decided> waiting = std::exchange(consent.waiting, {});
    asking_ = false;
    for (const Decided& decided : waiting)
        decided(allowed);
    askNext();
}
