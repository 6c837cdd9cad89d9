#include "shell/AppLogger.h"

#include "shell/InMemoryLogSink.h"
#include "shell/LogFiles.h"
#include "utilities/VisibleText.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/sinks/daily_file_sink.h>
#include <spdlog/spdlog.h>

#include <sys/stat.h>

namespace {

spdlog::level::level_enum spdlogLevel(LogLevel level)
{
    switch (level) {
    case LogLevel::verbose: return spdlog::level::trace;
    case LogLevel::debug: return spdlog::level::debug;
    case LogLevel::info: return spdlog::level::info;
    case LogLevel::warning: return spdlog::level::warn;
    case LogLevel::error: return spdlog::level::err;
    }
    return spdlog::level::err;
}

// The level's full name in capitals ("DEBUG", "WARNING").
class LevelNameFlag : public spdlog::custom_flag_formatter {
public:
    void format(const spdlog::details::log_msg& message, const std::tm&, spdlog::memory_buf_t& out) override
    {
        std::string_view name = "VERBOSE";
        switch (message.level) {
        case spdlog::level::debug: name = "DEBUG"; break;
        case spdlog::level::info: name = "INFO"; break;
        case spdlog::level::warn: name = "WARNING"; break;
        case spdlog::level::err:
        case spdlog::level::critical: name = "ERROR"; break;
        default: break;
        }
        out.append(name.data(), name.data() + name.size());
    }
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<LevelNameFlag>(); }
};

// The log tells what the user did with which files: it is for the user's eyes alone, each
// day's file as it is opened.
spdlog::file_event_handlers privateFiles()
{
    spdlog::file_event_handlers handlers;
    handlers.after_open = [](const spdlog::filename_t&, std::FILE* file) { ::fchmod(::fileno(file), 0600); };
    return handlers;
}

std::unique_ptr<spdlog::formatter> formatter(const std::string& pattern)
{
    auto result = std::make_unique<spdlog::pattern_formatter>();
    result->add_flag<LevelNameFlag>('*').set_pattern(pattern);
    return result;
}

} // namespace

AppLogger::AppLogger(std::optional<std::filesystem::path> folder)
    : folder_(std::move(folder)), memory_(std::make_shared<InMemoryLogSink>())
{
    std::vector<spdlog::sink_ptr> sinks;
    if (folder_) {
        logfiles::prune(*folder_, logfiles::fileOfDay(*folder_, std::chrono::system_clock::now()));
        try {
            auto file = std::make_shared<spdlog::sinks::daily_file_sink_mt>(
                (*folder_ / logfiles::baseName).string(), 0, 0, false, logfiles::filesKept, privateFiles());
            file->set_level(spdlog::level::debug);
            file->set_formatter(formatter("%Y-%m-%d %H:%M:%S.%e %* - %v"));
            sinks.push_back(std::move(file));
        } catch (const spdlog::spdlog_ex&) {
            folder_.reset();
        }
    }
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_level(spdlog::level::trace);
    console->set_formatter(formatter("%^%H:%M:%S: %v%$"));
    sinks.push_back(std::move(console));

    memory_->setMaxHistory(historyLines);
    memory_->set_level(spdlog::level::trace);
    memory_->set_formatter(formatter("%H:%M:%S: %v"));
    sinks.push_back(memory_);

    logger_ = std::make_shared<spdlog::logger>("coravelle", sinks.begin(), sinks.end());
    logger_->set_level(spdlog::level::trace);
    logger_->flush_on(spdlog::level::trace);
}

AppLogger::~AppLogger() = default;

void AppLogger::log(LogLevel level, std::string_view message)
{
    // File names and URLs come from outside: a line feed in one must not start a line of its own.
    const std::string visible = visibletext::withVisibleControls(message);
    logger_->log(spdlogLevel(level), spdlog::string_view_t(visible.data(), visible.size()));
}

std::vector<std::string> AppLogger::history() const { return memory_->messages(); }

std::optional<std::filesystem::path> AppLogger::currentFile() const
{
    if (!folder_)
        return std::nullopt;
    return logfiles::fileOfDay(*folder_, std::chrono::system_clock::now());
}

AppLogger& applicationLogger()
{
    static AppLogger logger(logfiles::chooseFolder(processEnvironment()));
    return logger;
}

