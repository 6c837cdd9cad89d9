#include "files/FileStatus.h"

#include "files/FileAccessBits.h"
#include "files/FileDescriptor.h"

#include <fcntl.h>

namespace {

std::int64_t nanoseconds(const timespec& time) { return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec; }

} // namespace

FileStamp FileStamp::of(const struct stat& status)
{
    return {FileIdentity::of(status), std::uint64_t(status.st_size), nanoseconds(status.st_mtim),
            nanoseconds(status.st_ctim)};
}

FileStatus FileStatus::of(int descriptor, const struct stat& status)
{
    return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::uint64_t(status.st_size),
            nanoseconds(status.st_mtim), nanoseconds(status.st_ctim), accessBitsOf(descriptor, status.st_mode),
            std::uint32_t(status.st_gid)};
}

std::optional<FileStatus> FileStatus::ofOpen(int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    return of(descriptor, status);
}

std::optional<FileStatus> FileStatus::at(const std::filesystem::path& path)
{
    // Looked at through a descriptor that names it, so that its access list is read from the
    // same file.
    const FileDescriptor file(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (!file.valid())
        return std::nullopt;
    return ofOpen(file.get());
}
