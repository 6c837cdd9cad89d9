#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The files that cannot be opened, gathered so that the user is told about all of them in one
// alert with a few short names, what went wrong and what to do. Keeps only the first names.
class UnopenedFiles {
public:
    // `processPath`: a path into the process file system (/dev/fd/3, /proc/self/fd/3) that
    // another program passed on: it names what that program held, which this one cannot reach.
    enum class Reason { missing, notRegularFile, processPath };
    static constexpr std::size_t namesShown = 5;

    // The alert's title and the text under it.
    struct Message {
        std::string title;
        std::string detail;
    };

    // Why the file cannot be opened; none when it is a regular file (links followed).
    static std::optional<Reason> reasonFor(const std::filesystem::path& file);
    // The same for a path another program passed on (a later start, a URL command), which is
    // looked up in this process: one into the process file system is refused too.
    static std::optional<Reason> reasonForPassedOn(const std::filesystem::path& file);

    void add(const std::filesystem::path& file, Reason reason);
    bool empty() const { return count_ == 0; }
    // The alert's texts for the files gathered; they are forgotten.
    Message takeMessage();

private:
    std::size_t count_ = 0;
    Reason firstReason_ = Reason::missing;
    bool anyProcessPath_ = false;
    std::vector<std::string> names_;
};
