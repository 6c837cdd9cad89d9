#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

// Access lists as the system stores them in a file's extended attributes, for tests of who may
// get at a file written.

inline constexpr const char* accessListName = "system.posix_acl_access";
inline constexpr std::uint32_t nobody = 65534;

// The owner, named users, the owning group, the mask and the others, each with its read, write
// and execute bits.
enum AccessTag : std::uint16_t { userObject = 0x01, namedUser = 0x02, groupObject = 0x04, mask = 0x10, other = 0x20 };
struct AccessEntry {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id = 0xFFFFFFFF;
};

inline std::string accessList(const std::vector<AccessEntry>& entries)
{
    std::string bytes;
    const auto put = [&](std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(char((value >> (8 * i)) & 0xFF));
    };
    put(2, 4);
    for (const AccessEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return bytes;
}

inline struct stat statusOf(const std::filesystem::path& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status;
}

// Every extended attribute of the file, the access list among them, by name.
inline std::map<std::string, std::string> attributesOf(const std::filesystem::path& path)
{
    std::map<std::string, std::string> attributes;
    std::string names(1 << 16, '\0');
    const ssize_t length = ::listxattr(path.c_str(), names.data(), names.size());
    if (length <= 0)
        return attributes;
    names.resize(std::size_t(length));
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const std::string name = names.c_str() + at;
        std::string value(1 << 16, '\0');
        const ssize_t size = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        value.resize(size > 0 ? std::size_t(size) : 0);
        attributes[name] = value;
    }
    return attributes;
}

// What the file's own group may do: its entry in the access list (limited by the mask, which the
// mode's group bits are then), or else the mode's group bits.
inline mode_t owningGroupMay(const std::filesystem::path& path)
{
    const mode_t groupBits = (statusOf(path).st_mode >> 3) & 07;
    const std::string list = attributesOf(path)[accessListName];
    for (std::size_t at = 4; at + 8 <= list.size(); at += 8)
        if (static_cast<unsigned char>(list[at]) == groupObject)
            return groupBits & mode_t(static_cast<unsigned char>(list[at + 2]) & 07);
    return groupBits;
}

// What the named user may do: its entry in the access list within the mask; else, as one of
// everybody, the mode's last bits.
inline mode_t namedUserMay(const std::filesystem::path& path, std::uint32_t user)
{
    const mode_t mode = statusOf(path).st_mode;
    const std::string list = attributesOf(path)[accessListName];
    const auto number = [&](std::size_t at, int bytes) {
        std::uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(list[at + std::size_t(i)]);
        return value;
    };
    for (std::size_t at = 4; at + 8 <= list.size(); at += 8)
        if (number(at, 2) == namedUser && number(at + 4, 4) == user)
            return ((mode >> 3) & 07) & mode_t(number(at + 2, 2) & 07);
    return mode & 07;
}

// Where the test's folder takes no attributes or access lists, says so; else empty.
inline std::string lackedSupport(const std::filesystem::path& folder)
{
    const std::filesystem::path probe = folder / "probe";
    std::ofstream(probe) << "x";
    std::string lacked;
    if (::setxattr(probe.c_str(), "user.probe", "1", 1, 0) != 0)
        lacked = std::string("extended attributes (") + std::strerror(errno) + ")";
    const std::string list =
        accessList({{userObject, 6}, {namedUser, 6, nobody}, {groupObject, 4}, {mask, 6}, {other, 4}});
    if (lacked.empty() && ::setxattr(probe.c_str(), accessListName, list.data(), list.size(), 0) != 0)
        lacked = std::string("access lists (") + std::strerror(errno) + ")";
    std::filesystem::remove(probe);
    return lacked;
}

// What each one may do with a file: its owner, its own group, a user named in its access list and
// everybody else.
struct Access {
    mode_t owner, group, named, others;
};

inline Access accessTo(const std::filesystem::path& path)
{
    const mode_t mode = statusOf(path).st_mode;
    return {(mode >> 6) & 07, owningGroupMay(path), namedUserMay(path, nobody), mode & 07};
}

// Nobody may do with `after` what they could not with `before`.
inline void expectNoMoreThan(const Access& after, const Access& before)
{
    EXPECT_EQ(after.owner & ~before.owner, 0u) << std::oct << "the owner: 0" << after.owner << " after 0" << before.owner;
    EXPECT_EQ(after.group & ~before.group, 0u) << std::oct << "the group: 0" << after.group << " after 0" << before.group;
    EXPECT_EQ(after.named & ~before.named, 0u) << std::oct << "the named user: 0" << after.named << " after 0" << before.named;
    EXPECT_EQ(after.others & ~before.others, 0u) << std::oct << "others: 0" << after.others << " after 0" << before.others;
}

// The process's file mode mask, set for a test and put back after it.
class FileModeMask {
public:
    explicit FileModeMask(mode_t mask) : old_(::umask(mask)) {}
    ~FileModeMask() { ::umask(old_); }
    FileModeMask(const FileModeMask&) = delete;
    FileModeMask& operator=(const FileModeMask&) = delete;

private:
    mode_t old_;
};
