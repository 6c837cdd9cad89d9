#include "documentfiles/FileOnDisk.h"

#include "files/ContentsDigest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<FileStamp> stampOnDisk(const std::filesystem::path& path)
{
    const std::optional<FileStatus> status = FileStatus::at(path);
    return status ? std::optional(status->stamp()) : std::nullopt;
}

bool isRegularFile(const std::filesystem::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<std::uint64_t> contentsHashOf(const std::filesystem::path& path)
{
    // Without waiting for a writer, so that a pipe put in the file's place is refused below
    // rather than waited on.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    // Only as many bytes as the file had when opened: one that keeps growing is not read for
    // ever, and its grown size shows in its stamp anyway. The same digest as a read or a save
    // takes of the bytes passing through it.
    const std::optional<std::uint64_t> hash = ContentsDigest::ofFileStart(descriptor, std::uint64_t(status.st_size));
    ::close(descriptor);
    return hash;
}
