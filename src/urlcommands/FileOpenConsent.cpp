#include "urlcommands/FileOpenConsent.h"

#include "utilities/VisibleText.h"

std::string openRequestQuestion(const std::filesystem::path& file)
{
    return "Open this file, requested by another program?\n\n\u201C" + visibletext::shownFileName(file) + "\u201D\nin " +
           visibletext::shownPath(file.parent_path());
}

bool FileOpenConsent::allows(const std::filesystem::path& file, const Ask& ask)
{
    const auto key = file.lexically_normal();
    if (auto known = answers_.find(key); known != answers_.end())
        return known->second == Answer::yes;
    answers_[key] = Answer::pending;
    bool agreed = false;
    try {
        agreed = ask(openRequestQuestion(key));
    } catch (...) {
        answers_.erase(key);
        throw;
    }
    answers_[key] = agreed ? Answer::yes : Answer::no;
    return agreed;
}
