#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

// The question, then after an empty line the file's name in quotes on a line of its own and
// "in" its folder, both as visibletext shows them, so no name can add lines or words to the
// question:
//   Open this file, requested by another program?
//
//   “Sales.csv”
//   in /home/ada/data
// `file` is absolute and normalised.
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
