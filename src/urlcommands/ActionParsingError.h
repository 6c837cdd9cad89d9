#pragma once

#include <exception>
#include <string>

// The one error of action parsing: `failed` when the input does not fit a parser, so that the
// next parser of a one-of may try it, or another error carried inside, which ends the search.
class ActionParsingError : public std::exception {
public:
    static ActionParsingError failed() { return ActionParsingError(nullptr); }
    static ActionParsingError wrapping(std::exception_ptr error) { return ActionParsingError(std::move(error)); }
    // An ActionParsingError as it is; any other error wrapped.
    static ActionParsingError from(std::exception_ptr error);

    bool isFailed() const { return !wrapped_; }
    // The carried error; none for `failed`.
    const std::exception_ptr& wrappedError() const { return wrapped_; }

    // "parsing failed", or the description of the carried error.
    const char* what() const noexcept override { return description_.c_str(); }

private:
    explicit ActionParsingError(std::exception_ptr wrapped);

    std::exception_ptr wrapped_;
    std::string description_;
};
