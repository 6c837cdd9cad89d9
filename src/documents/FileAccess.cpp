#include "documents/FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/xattr.h>
#include <vector>

namespace {

constexpr const char* accessListName = "system.posix_acl_access";

// A descriptor opened only to name a file gives its attributes through its name under /proc.
std::string pathOf(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// The names a listing call gives: none at all where the file system keeps no attributes; none
// with errno set when they cannot be listed.
std::optional<std::vector<std::string>> attributeNames(const std::function<ssize_t(char*, std::size_t)>& list)
{
    for (;;) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(std::vector<std::string>()) : std::nullopt;
        std::string names(std::size_t(size), '\0');
        const ssize_t length = size == 0 ? 0 : list(names.data(), names.size());
        if (length < 0 && errno == ERANGE)
            continue; // more were added meanwhile
        if (length < 0)
            return std::nullopt;
        names.resize(std::size_t(length));
        std::vector<std::string> split;
        for (std::size_t at = 0; at < names.size();) {
            const std::size_t end = names.find('\0', at);
            split.push_back(names.substr(at, end - at));
            at = end == std::string::npos ? names.size() : end + 1;
        }
        return split;
    }
}

// An attribute's value, or none with errno set (ENODATA where it has none).
std::optional<std::string> attributeValue(const std::function<ssize_t(char*, std::size_t)>& get)
{
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string value(std::size_t(size), '\0');
        const ssize_t length = size == 0 ? 0 : get(value.data(), value.size());
        if (length < 0 && errno == ERANGE)
            continue;
        if (length < 0)
            return std::nullopt;
        value.resize(std::size_t(length));
        return value;
    }
}

std::optional<std::string> valueAt(const std::string& path, const std::string& name)
{
    return attributeValue(
        [&](char* into, std::size_t size) { return ::getxattr(path.c_str(), name.c_str(), into, size); });
}

std::optional<std::string> valueOf(int descriptor, const std::string& name)
{
    return attributeValue(
        [&](char* into, std::size_t size) { return ::fgetxattr(descriptor, name.c_str(), into, size); });
}

// What an access list lets the file's own group do (its entry, before the mask), read from the
// list as the system stores it: a version, then entries of a tag, the permissions and an id.
std::optional<mode_t> owningGroupEntry(const std::string& list)
{
    constexpr std::uint16_t owningGroupTag = 0x04;
    const auto number = [&](std::size_t at, int bytes) {
        std::uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(list[at + std::size_t(i)]);
        return value;
    };
    for (std::size_t at = 4; at + 8 <= list.size(); at += 8)
        if (number(at, 2) == owningGroupTag)
            return mode_t(number(at + 2, 2) & 07);
    return std::nullopt;
}

} // namespace

bool copyExtendedAttributes(int from, int to)
{
    const std::string fromPath = pathOf(from);
    const auto wanted =
        attributeNames([&](char* into, std::size_t size) { return ::listxattr(fromPath.c_str(), into, size); });
    const auto present = attributeNames([&](char* into, std::size_t size) { return ::flistxattr(to, into, size); });
    if (!wanted || !present)
        return false;
    // What the new file was given by its folder (an inherited access list) and the old one lacks.
    for (const std::string& name : *present)
        if (std::find(wanted->begin(), wanted->end(), name) == wanted->end() && ::fremovexattr(to, name.c_str()) != 0
            && errno != ENODATA)
            return false;
    for (const std::string& name : *wanted) {
        const std::optional<std::string> value = valueAt(fromPath, name);
        if (!value) {
            if (errno == ENODATA)
                continue; // taken away meanwhile
            return false;
        }
        // One the system gives every new file (a security label) may not be settable, but is
        // already the same.
        if (::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0 && valueOf(to, name) != value)
            return false;
    }
    return true;
}

mode_t narrowedMode(mode_t wanted, gid_t group, const struct stat& replaced, int replacedDescriptor)
{
    const mode_t everybody = replaced.st_mode & 07;
    // With an access list, the group bits of the mode are its mask: the most that any named
    // user or group, and the file's own group, may do.
    mode_t owningGroup = (replaced.st_mode >> 3) & 07;
    if (const std::optional<std::string> list = valueAt(pathOf(replacedDescriptor), accessListName))
        owningGroup &= owningGroupEntry(*list).value_or(0);
    const mode_t groupAllowed = replaced.st_gid == group ? owningGroup : everybody;
    return (wanted & 0700) | (wanted & (groupAllowed << 3)) | (wanted & everybody);
}

bool dropAccessList(int descriptor)
{
    return ::fremovexattr(descriptor, accessListName) == 0 || errno == ENODATA || errno == ENOTSUP;
}
