#include "urlcommands/FileOpenConsent.h"

std::string openRequestQuestion(const std::filesystem::path& file)
{
    return "Open " + file.string() + ", requested by another program?";
}

bool FileOpenConsent::allows(const std::filesystem::path& file, const Ask& ask)
{
    const auto key = file.lexically_normal();
    if (auto known = answers_.find(key); known != answers_.end())
        return known->second == Answer::yes;
    answers_[key] = Answer::pending;
    bool agreed = false;
    try {
        agreed = ask(openRequestQuestion(file));
    } catch (...) {
        answers_.erase(key);
        throw;
    }
    answers_[key] = agreed ? Answer::yes : Answer::no;
    return agreed;
}
