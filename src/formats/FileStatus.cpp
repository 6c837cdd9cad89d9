#include "formats/FileStatus.h"

namespace {

std::int64_t nanoseconds(const timespec& time) { return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec; }

} // namespace

FileStatus FileStatus::of(const struct stat& status)
{
    return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::uint64_t(status.st_size),
            nanoseconds(status.st_mtim), nanoseconds(status.st_ctim), std::uint32_t(status.st_mode & 07777),
            std::uint32_t(status.st_gid)};
}

std::optional<FileStatus> FileStatus::ofOpen(int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    return of(status);
}

std::optional<FileStatus> FileStatus::at(const std::filesystem::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return of(status);
}
