#include "utilities/GlobalHooks.h"

#include "utilities/VisibleText.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace hooks {

// Standard error, not output: command-line tools write their results to standard output.
void defaultLog(const std::string& message)
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto tenThousandths =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000 / 100;
    std::tm local{};
    localtime_r(&seconds, &local);
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    // One line per message, whatever file names it holds.
    std::fprintf(stderr, "%s.%04lld %s\n", clock, static_cast<long long>(tenThousandths),
                 visibletext::withVisibleControls(message).c_str());
}

namespace {

LogFunction& logFunction()
{
    static LogFunction function = defaultLog;
    return function;
}

ErrorHandler& errorHandler()
{
    static ErrorHandler handler = logError;
    return handler;
}

} // namespace

void log(const std::string& message)
{
    if (logFunction())
        logFunction()(message);
}

void setLog(LogFunction function) { logFunction() = std::move(function); }

void handleError(const std::exception_ptr& error)
{
    if (errorHandler())
        errorHandler()(error);
}

void setErrorHandler(ErrorHandler handler) { errorHandler() = std::move(handler); }

void logError(const std::exception_ptr& error) { log("ERROR: " + describe(error)); }

std::string describe(const std::exception_ptr& error)
{
    if (!error)
        return "(no error)";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace hooks
