#include "documentfiles/FileStamp.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::optional<std::uint64_t> contentsHashOf(const std::filesystem::path& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    // Eight bytes at a time, each word mixed in by a multiplication; a length at the end.
    std::uint64_t hash = 0x243F6A8885A308D3ull;
    std::uint64_t length = 0;
    std::vector<char> block(std::size_t(1) << 20);
    std::size_t pending = 0;
    for (;;) {
        const ssize_t count = ::read(descriptor, block.data() + pending, block.size() - pending);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            ::close(descriptor);
            return std::nullopt;
        }
        length += std::uint64_t(count);
        const std::size_t available = pending + std::size_t(count);
        const std::size_t whole = count == 0 ? available : available - available % 8;
        for (std::size_t at = 0; at < whole; at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, block.data() + at, std::min<std::size_t>(8, whole - at));
            hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
            hash ^= hash >> 29;
        }
        pending = available - whole;
        std::memmove(block.data(), block.data() + whole, pending);
        if (count == 0)
            break;
    }
    ::close(descriptor);
    return (hash ^ length) * 0xBF58476D1CE4E5B9ull;
}
