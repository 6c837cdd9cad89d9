#include "utilities/GlobalHooks.h"

#include <cstdio>

namespace hooks {

namespace {

LogFunction& logFunction()
{
    static LogFunction function = [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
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

void logError(const std::exception_ptr& error) { log("Error: " + describe(error)); }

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
