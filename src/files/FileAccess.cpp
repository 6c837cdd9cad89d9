#include "files/FileAccess.h"

#include "files/FileAccessBits.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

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
    // A replaced file that is gone (no descriptor) tells its access in its mode bits alone.
    const mode_t access = replacedDescriptor >= 0 ? accessBitsOf(replacedDescriptor, replaced.st_mode) : replaced.st_mode;
    const mode_t owningGroup = (access >> 3) & 07;
    const mode_t groupAllowed = replaced.st_gid == group ? owningGroup : everybody;
    return (wanted & 0700) | (wanted & (groupAllowed << 3)) | (wanted & everybody);
}

bool dropAccessList(int descriptor)
{
    return ::fremovexattr(descriptor, accessListAttribute) == 0 || errno == ENODATA || errno == ENOTSUP;
}

int giveMode(int descriptor, mode_t mode)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return errno;
    if ((status.st_mode & 07777) == (mode & 07777))
        return 0;
    return ::fchmod(descriptor, mode & 07777) == 0 ? 0 : errno;
}

int giveOwnerAndGroup(int descriptor, uid_t owner, gid_t group)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return errno;
    if (status.st_uid == owner && status.st_gid == group)
        return 0;
    return ::fchown(descriptor, owner, group) == 0 ? 0 : errno;
}

bool cannotBeSetThere(int error) { return error == ENOSYS || error == EOPNOTSUPP; }
