#pragma once

#include "files/FileDescriptor.h"
#include "files/writing/NameTaking.h"
#include "files/writing/WritePlace.h"

#include <optional>
#include <string>

#include <sys/types.h>

namespace filewriting {

// A file with no name in the folder, that can never be given one: scratch space that goes with
// the process. Falls back to a named file removed at once where the file system has no unnamed
// files.
FileDescriptor makeScratchFile(int folder);

// The new contents of a file, made beside it: unnamed while it is written, where the file
// system allows, so nothing is left behind when the process is killed; named only for the
// moment it takes the file's place.
class ReplacementFile {
public:
    // Check made(): a folder that takes no new files makes none.
    ReplacementFile(const Place& place, mode_t mode);
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    bool made() const { return descriptor_.valid(); }
    int error() const { return error_; }
    int descriptor() const { return descriptor_.get(); }

    // Takes the name from what may be replaced there (see Replaceable); the new file, as it is then.
    FileStatus takeThePlace(const Replaceable& replaceable);

private:
    int folder() const { return place_.folder.get(); }
    void noteMade();
    void giveName();

    const Place& place_;
    FileDescriptor descriptor_;
    std::string named_;
    std::optional<FileIdentity> made_;
    int error_ = 0;
};

} // namespace filewriting
