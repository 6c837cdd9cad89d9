#pragma once

#include <exception>
#include <functional>
#include <string>

// Process-wide hooks that the application installs at start-up.
namespace hooks {

using LogFunction = std::function<void(const std::string& message)>;
using ErrorHandler = std::function<void(const std::exception_ptr& error)>;

// The log function; until the application installs its own, each message goes to standard
// error as one line "HH:mm:ss.SSSS message" (local time).
void log(const std::string& message);
void setLog(LogFunction function);
// The log function the process starts with.
void defaultLog(const std::string& message);

// Hands an error to the installed handler; the default, logError, logs "ERROR: " and its message.
void handleError(const std::exception_ptr& error);
void setErrorHandler(ErrorHandler handler);
void logError(const std::exception_ptr& error);

// The message of an error value, for logs and alerts.
std::string describe(const std::exception_ptr& error);

} // namespace hooks
