#pragma once

#include "formats/OpenedFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>

// What tells one version of a file on disk from another: any difference counts, so a file
// restored with an older modification time, rewritten within one clock tick or replaced by
// another file of the same time is still a change.
struct FileStamp {
    std::int64_t modificationTimeNs = 0;
    std::int64_t statusChangeTimeNs = 0;
    std::uint64_t size = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    // The stamp of the file the path names (links followed), or none when there is no such
    // file or it cannot be looked at.
    static std::optional<FileStamp> of(const std::filesystem::path& path);
    // The stamp of a file opened for reading, as it was when it was opened.
    static FileStamp of(const OpenedFile::Status& opened)
    {
        return {opened.modificationTimeNs, opened.statusChangeTimeNs, opened.size, opened.device, opened.inode};
    }

    friend bool operator==(const FileStamp&, const FileStamp&) = default;

    // Only the status change time differs: the file's mode, owner or links changed, and its
    // contents most likely did not (unless its modification time was set back).
    bool differsOnlyInStatusFrom(const FileStamp& other) const
    {
        return *this != other && modificationTimeNs == other.modificationTimeNs && size == other.size &&
               device == other.device && inode == other.inode;
    }
};

// A hash of the file's contents, to tell whether they changed when its stamp cannot; none when
// it is no regular file (links followed) or cannot be read. Reads at most the size the file has
// when opened, so it always ends; still, a large file takes a while: call it off the main thread.
std::optional<std::uint64_t> contentsHashOf(const std::filesystem::path& path);

// Whether the path names a regular file (links followed): a folder, pipe or device is not one,
// and reading one could wait for ever.
bool isRegularFile(const std::filesystem::path& path);
