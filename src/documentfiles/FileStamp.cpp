#include "documentfiles/FileStamp.h"

#include <sys/stat.h>

std::optional<FileStamp> FileStamp::of(const std::filesystem::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    const auto nanoseconds = [](const timespec& time) { return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec; };
    return FileStamp{nanoseconds(status.st_mtim), nanoseconds(status.st_ctim), std::uint64_t(status.st_size),
                     std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
}

bool isRegularFile(const std::filesystem::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}
