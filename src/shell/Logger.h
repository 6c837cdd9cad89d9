#pragma once

#include <string_view>

// From the lowest to the highest.
enum class LogLevel { verbose, debug, info, warning, error };

// Where the application's services write their messages. A message is data: nothing in it is
// read as a format.
class Logger {
public:
    virtual ~Logger() = default;
    virtual void log(LogLevel level, std::string_view message) = 0;

    void verbose(std::string_view message) { log(LogLevel::verbose, message); }
    void debug(std::string_view message) { log(LogLevel::debug, message); }
    void info(std::string_view message) { log(LogLevel::info, message); }
    void warning(std::string_view message) { log(LogLevel::warning, message); }
    void error(std::string_view message) { log(LogLevel::error, message); }
};
