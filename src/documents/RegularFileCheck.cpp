#include "documents/RegularFileCheck.h"

#include "utilities/VisibleText.h"

#include <stdexcept>

#include <sys/stat.h>

std::string notRegularFileMessage(const std::filesystem::path& path)
{
    return "The file \u201C" + visibletext::shownFileName(path) +
           "\u201D couldn\u2019t be opened because it is not a regular file.";
}

void refuseNonRegularFile(const std::filesystem::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        throw std::runtime_error(notRegularFileMessage(path));
}
