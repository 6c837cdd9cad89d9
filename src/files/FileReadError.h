#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// A file that cannot be opened or read to its end.
class FileReadError : public std::runtime_error {
public:
    FileReadError(std::filesystem::path path, const std::string& message)
        : std::runtime_error(message), path_(std::move(path))
    {
    }
    // "The file <path> <what>: <the system's reason>".
    static FileReadError fromErrorNumber(std::filesystem::path path, const char* what, int errorNumber);

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
