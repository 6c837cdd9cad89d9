#pragma once

#include <exception>
#include <optional>
#include <string>
#include <variant>

// An error with words of its own to report beside it.
struct Report {
    std::exception_ptr error;
    std::optional<std::string> additionalInfo;
};

// What an error alert reports.
using Reportable = std::variant<std::exception_ptr, Report>;

// Composes the e-mail of an error report; it is never sent without the user.
class ReportEmailer {
public:
    virtual ~ReportEmailer() = default;
    // An e-mail whose body is the text.
    virtual void emailReport(const std::string& text) = 0;
    // The error's debug description as the body.
    void emailReport(const std::exception_ptr& error);
    // The error's description, then a line feed and the additional info when there is some.
    void emailReport(const Report& report);
};

// Opens a URL with the desktop's program for it.
class OpensURLs {
public:
    virtual ~OpensURLs() = default;
    virtual bool openURL(const std::string& url) = 0;
};
