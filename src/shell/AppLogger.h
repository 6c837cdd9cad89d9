#pragma once

#include "shell/Logger.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace spdlog { class logger; }
class InMemoryLogSink;

// The application's logger with its three destinations, in this order: the day's log file in
// `folder` (debug and above; none without a folder), the console (every level, coloured) and the
// last 33 lines in memory (every level). Control characters in a message are written out
// ("\n"), so each message is one line; the files are readable by the user alone.
class AppLogger : public Logger {
public:
    static constexpr std::size_t historyLines = 33;

    explicit AppLogger(std::optional<std::filesystem::path> folder);
    ~AppLogger() override;

    void log(LogLevel level, std::string_view message) override;

    std::vector<std::string> history() const;
    // The folder of the log files, if the log has one.
    const std::optional<std::filesystem::path>& folder() const { return folder_; }
    // The file the next line goes to, if the log has a folder.
    std::optional<std::filesystem::path> currentFile() const;

private:
    std::optional<std::filesystem::path> folder_;
    std::shared_ptr<InMemoryLogSink> memory_;
    std::shared_ptr<spdlog::logger> logger_;
};

// The process-wide logger, made on first use with the folder the environment gives.
AppLogger& applicationLogger();

