#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

// "Open FILE, requested by another program?"
std::string openRequestQuestion(const std::filesystem::path& file);

// The user's answers, for this session, to other programs' requests to open a file, so that
// each file is asked about once. Grows by one entry per file asked about.
class FileOpenConsent {
public:
    using Ask = std::function<bool(const std::string& question)>;

    // The answer given before, or else the one `ask` gets now. The question may run an event
    // loop in which another request arrives: while a file's question is open, further requests
    // for it are refused.
    bool allows(const std::filesystem::path& file, const Ask& ask);

private:
    enum class Answer { pending, yes, no };

    std::map<std::filesystem::path, Answer> answers_;
};
