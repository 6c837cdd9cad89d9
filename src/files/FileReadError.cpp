#include "files/FileReadError.h"

#include "utilities/VisibleText.h"

#include <cstring>

FileReadError FileReadError::fromErrorNumber(std::filesystem::path path, const char* what, int errorNumber)
{
    std::string message = "The file " + visibletext::shownPath(path) + " " + what + ": " + std::strerror(errorNumber);
    return FileReadError(std::move(path), message);
}
