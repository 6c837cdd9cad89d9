#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include <sys/stat.h>

// Which file a name leads to: the same device and inode, whatever its contents or its mode.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    static FileIdentity of(const struct stat& status) { return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)}; }
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What tells one version of a file on disk from another: any difference counts, so a file
// restored with an older modification time, rewritten within one clock tick or replaced by
// another file of the same time is still a change.
struct FileStamp {
    FileIdentity file;
    std::uint64_t size = 0;
    std::int64_t modificationTimeNs = 0;
    std::int64_t statusChangeTimeNs = 0;

    // The version the status tells of (a link's own, where it is a link's).
    static FileStamp of(const struct stat& status);

    friend bool operator==(const FileStamp&, const FileStamp&) = default;

    // Only the status change time differs: the file's mode, owner or links changed, and its
    // contents most likely did not (unless its modification time was set back).
    bool differsOnlyInStatusFrom(const FileStamp& other) const
    {
        return *this != other && file == other.file && size == other.size && modificationTimeNs == other.modificationTimeNs;
    }
};

// What a file is, as the system tells of it: the one record the reader, the writer and the
// watching for changes keep of a file, taken from the descriptor that read or wrote it (so it is
// of that file, whatever is put under its name meanwhile), or from a look at a name. It is seen
// as which file it is (its identity), which version of it (its stamp), and who could get at it.
struct FileStatus {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modificationTimeNs = 0;
    std::int64_t statusChangeTimeNs = 0;
    // Who could get at it: its permission bits (those of its group no more than its access list
    // lets the group itself, see accessBitsOf) and its group.
    std::uint32_t permissions = 0;
    std::uint32_t group = 0;

    // The file open on the descriptor (opened perhaps only to name it), of the status taken
    // through it.
    static FileStatus of(int descriptor, const struct stat& status);
    // The file open on the descriptor, or none when it cannot be looked at.
    static std::optional<FileStatus> ofOpen(int descriptor);
    // The file the path names now (links followed), or none when there is no such file or it
    // cannot be looked at.
    static std::optional<FileStatus> at(const std::filesystem::path& path);

    FileIdentity identity() const { return {device, inode}; }
    FileStamp stamp() const { return {identity(), size, modificationTimeNs, statusChangeTimeNs}; }

    friend bool operator==(const FileStatus&, const FileStatus&) = default;
};
