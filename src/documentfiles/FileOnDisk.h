#pragma once

#include "files/FileStatus.h"
#include "files/writing/FileWriting.h"

#include <cstdint>
#include <filesystem>
#include <optional>

// The stamp of the file the path names now (links followed), or none when there is no such file
// or it cannot be looked at: the version on disk, to compare with the one read or written.
std::optional<FileStamp> stampOnDisk(const std::filesystem::path& path);

// The version the path names now (links followed), as a write that comes later goes by (see
// SeenOnDisk): its stamp and, for a regular file, the hash of its contents. Reads the file: a
// large one takes a while.
SeenOnDisk seenOnDisk(const std::filesystem::path& path);

// A hash of the file's contents, to tell whether they changed when its stamp cannot; none when
// it is no regular file (links followed) or cannot be read. Reads at most the size the file has
// when opened, so it always ends; still, a large file takes a while: call it off the main thread.
std::optional<std::uint64_t> contentsHashOf(const std::filesystem::path& path);

// Whether the path names a regular file (links followed): a folder, pipe or device is not one,
// and reading one could wait for ever.
bool isRegularFile(const std::filesystem::path& path);
