#pragma once

#include "documents/DomainError.h"

#include <exception>
#include <stdexcept>
#include <string>

// The error of reading and writing documents. Each value carries its own fixed English text,
// its description, and converts to a DomainError of the file-error domain with a code per case.
class FileError : public std::runtime_error {
public:
    enum class Case {
        unsupportedFileFormat,
        writeFailure,
        inferringFormatFailed,
        invalidContents,
        invalidClipboardContents,
        serializationFailure,
    };

    static constexpr const char* errorDomain = "de.brevanholt.coravelle.file-error";

    static FileError unsupportedFileFormat(std::string format);
    // The underlying error's textual form is kept; so is the error itself, when there is one.
    static FileError writeFailure(std::exception_ptr underlying);
    static FileError inferringFormatFailed(std::string typeName, std::string fallback);
    static FileError invalidContents();
    static FileError invalidClipboardContents();
    static FileError serializationFailure();

    Case errorCase() const { return case_; }
    const std::string& description() const { return description_; }
    // 1 to 6, fixed per case (they do not follow the order of the cases).
    int errorCode() const;
    // The description under errorinfokeys::localizedDescription, and the case's own entries:
    // "format"; the underlying error; "failedWith" and "fallingBackTo".
    std::map<std::string, std::string> errorUserInfo() const;
    DomainError domainError() const { return {errorDomain, errorCode(), errorUserInfo()}; }

    // The payloads; empty for the cases that have none.
    const std::string& format() const { return format_; }
    const std::string& typeName() const { return format_; }
    const std::string& fallback() const { return fallback_; }
    const std::exception_ptr& underlyingError() const { return underlying_; }

private:
    FileError(Case errorCase, std::string description);

    Case case_;
    std::string description_;
    std::string format_;
    std::string fallback_;
    std::exception_ptr underlying_;
};
