#include "documents/FileError.h"

#include "utilities/ExceptionMessage.h"

FileError::FileError(Case errorCase, std::string description)
    : std::runtime_error(description), case_(errorCase), description_(std::move(description))
{
}

FileError FileError::unsupportedFileFormat(std::string format)
{
    FileError error(Case::unsupportedFileFormat, "The file format '" + format + "' cannot be read or is not supported.");
    error.format_ = std::move(format);
    return error;
}

FileError FileError::writeFailure(std::exception_ptr underlying)
{
    FileError error(Case::writeFailure, "Writing data failed: " + exceptionMessage(underlying));
    error.underlying_ = std::move(underlying);
    return error;
}

FileError FileError::inferringFormatFailed(std::string typeName, std::string fallback)
{
    FileError error(Case::inferringFormatFailed,
                    "Inferring file format failed for '" + typeName + "', falling back to '" + fallback + "'.");
    error.format_ = std::move(typeName);
    error.fallback_ = std::move(fallback);
    return error;
}

FileError FileError::invalidContents() { return FileError(Case::invalidContents, "Invalid file contents"); }

FileError FileError::invalidClipboardContents()
{
    return FileError(Case::invalidClipboardContents, "Invalid clipboard contents");
}

FileError FileError::serializationFailure()
{
    return FileError(Case::serializationFailure, "Transforming the table to data failed (serialization failure)");
}

int FileError::errorCode() const
{
    switch (case_) {
    case Case::unsupportedFileFormat: return 1;
    case Case::invalidContents: return 2;
    case Case::invalidClipboardContents: return 3;
    case Case::serializationFailure: return 4;
    case Case::writeFailure: return 5;
    case Case::inferringFormatFailed: return 6;
    }
    return 0;
}

std::map<std::string, std::string> FileError::errorUserInfo() const
{
    std::map<std::string, std::string> info{{errorinfokeys::localizedDescription, description_}};
    switch (case_) {
    case Case::unsupportedFileFormat:
        info["format"] = format_;
        break;
    case Case::writeFailure:
        info[errorinfokeys::underlyingError] = exceptionMessage(underlying_);
        break;
    case Case::inferringFormatFailed:
        info["failedWith"] = format_;
        info["fallingBackTo"] = fallback_;
        break;
    case Case::invalidContents:
    case Case::invalidClipboardContents:
    case Case::serializationFailure:
        break;
    }
    return info;
}
