#pragma once

#include "files/FileDescriptor.h"
#include "files/FileStatus.h"

#include <filesystem>
#include <optional>
#include <string>

#include <sys/stat.h>

// Where the writer writes: the path looked up once, and the places it found, held open.
namespace filewriting {

// The file written, as its own descriptor tells once all of it is written and named: what
// stands under the name a moment later may already be another program's file. Who may get at it
// is as far as its access list tells: what a later save goes by where the file is gone by then.
FileStatus writtenStatus(int descriptor, const std::filesystem::path& shownPath);
// What stands under the name in the folder, not followed, or none.
std::optional<FileIdentity> standingUnder(int folder, const std::string& name);
// What kind of thing the status is of (a file, a folder, a link), for the words of a failure.
std::filesystem::file_type kindOf(const struct stat& status);
// What kind of thing stands under the name in the folder, not followed, or none.
std::optional<std::filesystem::file_type> kindStandingUnder(int folder, const std::string& name);

// A name in a folder held open, so that everything done there stays in that folder whatever
// happens to the path that led to it, and what stood under the name when it was looked at.
struct Place {
    FileDescriptor folder;
    std::string name;
    // The folder's path and the name, for messages and records.
    std::filesystem::path shown;
    std::optional<struct stat> standing;
    // What stood there, held open: while the write runs, no other file can take its inode.
    FileDescriptor standingHeld;

    std::optional<FileIdentity> standingIdentity() const;
};

// Where a path leads, looked up once, step by step, each step in the folder that the one before
// opened: the place of the path's own last name, and the place that following the links found
// there reaches.
struct Lookup {
    Place named;
    Place reached;
};

// Looks the path up (see PathWalk), following the links the user or the system made; a link
// another user made is not followed, and on the way to the file it fails the write
// (WriteProblem::othersLink).
Lookup lookUp(const std::filesystem::path& path);

} // namespace filewriting
