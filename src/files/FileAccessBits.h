#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

// The name under which the system keeps a file's access list among its extended attributes.
inline constexpr const char* accessListAttribute = "system.posix_acl_access";

// An extended attribute's value as the getter (getxattr or fgetxattr, given where to put it and
// its size) gives it, or none with errno set (ENODATA where there is none).
std::optional<std::string> attributeValue(const std::function<ssize_t(char*, std::size_t)>& get);

// What an access list lets the file's own group do (its entry, before the mask), read from the
// list as the system stores it: a version, then entries of a tag, the permissions and an id.
std::optional<mode_t> owningGroupEntry(const std::string& accessList);

// Who may get at the open file, as mode bits (07777): the owner and everybody as its mode says,
// its own group no more than its access list lets it. With an access list the mode's group bits
// are the list's mask, the most that any named user or group may do: kept as the group's, they
// would let the file's group do what only a named user may. `descriptor` may be opened only to
// name the file.
std::uint32_t accessBitsOf(int descriptor, mode_t mode);
