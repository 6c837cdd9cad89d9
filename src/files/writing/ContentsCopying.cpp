#include "files/writing/ContentsCopying.h"

#include "files/writing/WriteFailures.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace filewriting {

namespace {

constexpr std::size_t copyBlockBytes = std::size_t(1) << 20;

} // namespace

int putAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        bytes.remove_prefix(std::size_t(written));
    }
    return 0;
}

ssize_t readSome(int descriptor, char* into, std::size_t size)
{
    for (;;) {
        const ssize_t count = ::read(descriptor, into, size);
        if (count >= 0 || errno != EINTR)
            return count;
    }
}

int copyContents(int from, int to, const std::function<void()>& afterFirstBlock)
{
    if (const int error = copyBytes(from, to, afterFirstBlock))
        return error;
    const off_t total = ::lseek(to, 0, SEEK_CUR);
    if (total < 0)
        return errno;
    return cutAndSync(to, std::uint64_t(total));
}

int copyBytes(int from, int to, const std::function<void()>& afterFirstBlock)
{
    if (::lseek(from, 0, SEEK_SET) < 0 || ::lseek(to, 0, SEEK_SET) < 0)
        return errno;
    std::vector<char> block(copyBlockBytes);
    bool first = true;
    for (;;) {
        const ssize_t count = readSome(from, block.data(), block.size());
        if (count < 0)
            return errno;
        if (count == 0)
            return 0;
        if (const int error = putAll(to, std::string_view(block.data(), std::size_t(count))))
            return error;
        if (first && afterFirstBlock)
            afterFirstBlock();
        first = false;
    }
}

int cutAndSync(int file, std::uint64_t length)
{
    if (::ftruncate(file, off_t(length)) != 0 || ::fsync(file) != 0)
        return errno;
    return 0;
}

bool sameContents(int first, int second)
{
    if (::lseek(first, 0, SEEK_SET) < 0 || ::lseek(second, 0, SEEK_SET) < 0)
        return false;
    std::vector<char> one(copyBlockBytes);
    std::vector<char> other(copyBlockBytes);
    for (;;) {
        const ssize_t count = readSome(first, one.data(), one.size());
        if (count < 0)
            return false;
        std::size_t got = 0;
        while (got < std::size_t(count)) {
            const ssize_t more = readSome(second, other.data() + got, std::size_t(count) - got);
            if (more <= 0)
                return false;
            got += std::size_t(more);
        }
        if (std::memcmp(one.data(), other.data(), got) != 0)
            return false;
        if (count == 0) {
            char extra = 0;
            return readSome(second, &extra, 1) == 0;
        }
    }
}

ByteSink sinkTo(int descriptor, const std::filesystem::path& shownPath)
{
    return [descriptor, &shownPath](std::string_view bytes) {
        if (const int error = putAll(descriptor, bytes))
            fail(shownPath, "cannot be written", error, At::file);
    };
}

} // namespace filewriting
