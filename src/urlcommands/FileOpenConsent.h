#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
//
// The question is put with `ask`, which returns at once and hears the answer later. Meanwhile
// nothing is lost and nothing asked twice: a further request for the file asked about waits for
// the same answer, and a request for another file waits its turn, so the user faces one
// question at a time.
class FileOpenConsent {
public:
    using Decided = std::function<void(bool allowed)>;
    using Ask = std::function<void(const std::string& question, Decided answered)>;

    explicit FileOpenConsent(Ask ask) : ask_(std::move(ask)) {}
    FileOpenConsent(const FileOpenConsent&) = delete;
    FileOpenConsent& operator=(const FileOpenConsent&) = delete;

    // `decided` hears whether the file may be opened: at once when the user was asked before,
    // otherwise once they answer.
    void request(const std::filesystem::path& file, Decided decided);

private:
    enum class Answer { waiting, yes, no };
    struct Consent {
        Answer answer = Answer::waiting;
        std::vector<Decided> waiting;
    };

    void askNext();
    void answered(const std::filesystem::path& file, bool allowed);

    Ask ask_;
    std::map<std::filesystem::path, Consent> consents_;
    // Files waiting for their question, in the order they were asked for.
    std::deque<std::filesystem::path> queue_;
    bool asking_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
