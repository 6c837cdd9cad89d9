#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

// What an alert and a report say about an error: the short text for people and the detailed
// one for the developer.
struct ErrorDescription {
    std::string localizedDescription;
    std::string debugDescription;
};

ErrorDescription describeError(const std::exception_ptr& error);

// An error with the place in the code where it was raised.
class LocatedError : public std::runtime_error {
public:
    static constexpr const char* domain = "de.brevanholt.Coravelle.exception";

    LocatedError(std::optional<std::string> message, std::string function, std::string file, int line);

    const std::optional<std::string>& message() const { return message_; }
    const std::string& function() const { return function_; }
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    std::string debugDescription() const;

private:
    std::optional<std::string> message_;
    std::string function_;
    std::string file_;
    int line_;
};
