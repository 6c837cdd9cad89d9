#include "files/FileAccessBits.h"

#include <cerrno>
#include <string>

#include <sys/xattr.h>

namespace {

// The file's access list, or none where it has none (or it cannot be read).
std::optional<std::string> accessListOf(int descriptor)
{
    // A descriptor opened only to name a file gives its attributes through its name under /proc.
    const std::string named = "/proc/self/fd/" + std::to_string(descriptor);
    const auto get = [&](char* into, std::size_t size) {
        const ssize_t length = ::fgetxattr(descriptor, accessListAttribute, into, size);
        return length < 0 && errno == EBADF ? ::getxattr(named.c_str(), accessListAttribute, into, size) : length;
    };
    return attributeValue(get);
}

} // namespace

std::optional<std::string> attributeValue(const std::function<ssize_t(char*, std::size_t)>& get)
{
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string value(std::size_t(size), '\0');
        const ssize_t length = size == 0 ? 0 : get(value.data(), value.size());
        if (length < 0 && errno == ERANGE)
            continue; // changed meanwhile
        if (length < 0)
            return std::nullopt;
        value.resize(std::size_t(length));
        return value;
    }
}

std::optional<mode_t> owningGroupEntry(const std::string& accessList)
{
    constexpr std::uint16_t owningGroupTag = 0x04;
    const auto number = [&](std::size_t at, int bytes) {
        std::uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(accessList[at + std::size_t(i)]);
        return value;
    };
    for (std::size_t at = 4; at + 8 <= accessList.size(); at += 8)
        if (number(at, 2) == owningGroupTag)
            return mode_t(number(at + 2, 2) & 07);
    return std::nullopt;
}

std::uint32_t accessBitsOf(int descriptor, mode_t mode)
{
    mode &= 07777;
    if (const std::optional<std::string> list = accessListOf(descriptor)) {
        const mode_t group = (mode >> 3) & 07 & owningGroupEntry(*list).value_or(0);
        mode = (mode & ~mode_t(070)) | (group << 3);
    }
    return std::uint32_t(mode);
}
