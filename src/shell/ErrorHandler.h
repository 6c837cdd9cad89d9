#pragma once

#include <exception>
#include <optional>
#include <string>

class AlertPresenter;
class Logger;
class ReportEmailer;

// Takes an error no code can recover from.
class HandlesError {
public:
    virtual ~HandlesError() = default;
    virtual void logError(const std::exception_ptr& error) = 0;
};

// Logs each error and shows it in the error alert, from which the user can report it. Errors
// raised on other threads are shown on the main thread.
class ErrorHandler : public HandlesError {
public:
    ErrorHandler(Logger& logger, AlertPresenter& alerts, ReportEmailer& emailer);

    void logError(const std::exception_ptr& error) override;
    // An error located in the code, handled like any other.
    void handleException(std::optional<std::string> message, std::string function, std::string file, int line);

private:
    void showAlert(const std::exception_ptr& error);

    Logger& logger_;
    AlertPresenter& alerts_;
    ReportEmailer& emailer_;
};
