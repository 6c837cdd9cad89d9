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

SeenOnDisk seenOnDisk(const std::filesystem::path& path)
{
    // A folder, pipe or device is not read: it has no contents to go by.
    if (!isRegularFile(path))
        return SeenOnDisk{stampOnDisk(path), {}};
    // The version and its contents from one descriptor, read at once: a change that comes later,
    // however soon, is to this version.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return SeenOnDisk{stampOnDisk(path), {}};
    struct stat before {};
    struct stat after {};
    std::optional<std::uint64_t> digest;
    if (::fstat(descriptor, &before) == 0 && S_ISREG(before.st_mode))
        digest = ContentsDigest::ofFileStart(descriptor, std::uint64_t(before.st_size));
    const bool sameThroughout = ::fstat(descriptor, &after) == 0 && FileStamp::of(after) == FileStamp::of(before);
    ::close(descriptor);
    if (!sameThroughout)
        return SeenOnDisk{stampOnDisk(path), {}};
    SeenOnDisk seen{FileStamp::of(before), {}};
    if (digest)
        seen.contentsDigest = [digest] { return digest; };
    return seen;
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
