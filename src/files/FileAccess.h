#pragma once

#include <sys/stat.h>
#include <sys/types.h>

// Who may read or change a file besides what its mode says: its access list and its other
// extended attributes. A file that takes another's place must let nobody in whom the other kept
// out.

// Gives the file `to` every extended attribute of the file `from` (its access list among them,
// which also sets the group bits of the mode to the list's mask), and no other; false when one of
// them cannot be given or taken away. `from` may be a descriptor opened only to name the file.
bool copyExtendedAttributes(int from, int to);

// The mode bits a new file of the user's may keep of `wanted` where it takes the place of another
// file (`replaced`, its status, and `replacedDescriptor`, which may only name it) without being
// that file: the owner's as wanted, the group's and everybody's no more than the replaced file
// gave them. Members of a group other than the replaced file's own count as everybody.
mode_t narrowedMode(mode_t wanted, gid_t group, const struct stat& replaced, int replacedDescriptor);

// Takes away the access list that a new file was given by its folder; false when it cannot be.
bool dropAccessList(int descriptor);

// Gives the open file the mode (its 07777 bits), or the owner and group, unless it has them
// already: a file system that keeps none (FAT through FUSE) refuses every change, even to what
// the file has. 0 when the file has them now, else the error.
int giveMode(int descriptor, mode_t mode);
int giveOwnerAndGroup(int descriptor, uid_t owner, gid_t group);
// Whether the error says that the file system cannot set modes or owners at all, rather than
// that this change is refused (EPERM).
bool cannotBeSetThere(int error);
