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
    // Eight bytes at a time, each word mixed in by a multiplication; a length at the end. Only
    // as many bytes as the file had when opened: one that keeps growing is not read for ever,
    // and its grown size shows in its stamp anyway.
    std::uint64_t hash = 0x243F6A8885A308D3ull;
    std::uint64_t length = 0;
    std::uint64_t left = std::uint64_t(status.st_size);
    std::vector<char> block(std::size_t(1) << 20);
    std::size_t pending = 0;
    for (;;) {
        const std::size_t room = std::size_t(std::min<std::uint64_t>(block.size() - pending, left));
        const ssize_t count = room == 0 ? 0 : ::read(descriptor, block.data() + pending, room);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            ::close(descriptor);
            return std::nullopt;
        }
        length += std::uint64_t(count);
        left -= std::uint64_t(count);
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
