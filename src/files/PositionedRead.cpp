#include "files/PositionedRead.h"

#include <cerrno>

#include <sys/types.h>
#include <unistd.h>

bool readFully(int descriptor, char* into, std::size_t size, std::uint64_t offset)
{
    while (size > 0) {
        const ssize_t count = ::pread(descriptor, into, size, off_t(offset));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        into += count;
        size -= std::size_t(count);
        offset += std::uint64_t(count);
    }
    return true;
}
