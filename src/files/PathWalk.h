#pragma once

#include "files/FileDescriptor.h"

#include <deque>
#include <filesystem>
#include <string>

#include <sys/stat.h>

// Whether a link may be followed on the way to a file: one that the user or the system made. A
// link that another user made may have been put there to lead the program to a file of the
// user's that they cannot read or write themselves; reading and writing both refuse it.
bool followableLink(const struct stat& link);

// The walk of a path, name by name from the root, each name looked up in the folder the step
// before opened and held open itself (never following a link there): what is decided about a name
// holds for the thing looked at, whatever is put under the name meanwhile. Reading, writing and
// resolving a path all take this walk, each deciding at each name what to do with it: go into
// the folder, follow the link, or end there.
class PathWalk {
public:
    // At most this many links are followed on one walk, as the system's own lookup allows.
    static constexpr int maximumLinks = 40;

    // Starts at the root, before the first name of the absolute path; check error().
    explicit PathWalk(const std::filesystem::path& path);

    // 0, or the error number where the walk cannot go on (the path cannot be made absolute, a
    // folder on the way cannot be opened).
    int error() const { return error_; }
    // Looks the next name up; false when there is none left (the walk ended at a folder) or the
    // walk cannot go on (see error()).
    bool next();

    // The name looked up, in its folder (held open), and whether it is the last of the path.
    const std::string& name() const { return name_; }
    int folder() const { return folder_.get(); }
    const std::filesystem::path& folderPath() const { return folderPath_; }
    std::filesystem::path shownPath() const { return folderPath_ / name_; }
    bool last() const { return pending_.empty(); }
    // What stands under the name, held open only to name it; invalid with entryError() set
    // (ENOENT: nothing does) when it could not be looked at.
    const FileDescriptor& entry() const { return entry_; }
    int entryError() const { return entryError_; }
    const struct stat& status() const { return status_; }
    bool isLink() const { return entry_.valid() && S_ISLNK(status_.st_mode); }
    // The folder of the name is that of the process file system, whose links (a descriptor's,
    // the working folder's) name no path to look up: the kernel follows them to what they stand
    // for.
    bool inProcessFolder() const;

    // Goes on in the folder the name stands for.
    void enter();
    // Puts what the link (the name) says in front of the names still to look up; a target from
    // the root starts again at the root. 0, or the error number (ELOOP past maximumLinks).
    int followLink();
    // Goes on in a folder opened otherwise (a link of the process file system, followed by the
    // kernel), shown as the name.
    void enter(FileDescriptor folder);

    // The folder of the name, held open once more.
    FileDescriptor duplicateFolder() const { return folder_.duplicate(); }
    // The folder of the name, handed over; the walk cannot go on.
    FileDescriptor takeFolder() { return std::move(folder_); }
    FileDescriptor takeEntry() { return std::move(entry_); }
    // The path from the name on, as it stands (the names not yet looked up not resolved).
    std::filesystem::path fromName() const;

private:
    std::deque<std::string> pending_;
    FileDescriptor folder_;
    std::filesystem::path folderPath_ = "/";
    std::string name_;
    FileDescriptor entry_;
    int entryError_ = 0;
    struct stat status_ {};
    int links_ = 0;
    int error_ = 0;
};
