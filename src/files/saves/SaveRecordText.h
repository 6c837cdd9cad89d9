#pragma once

#include "files/saves/InPlaceSave.h"

#include <filesystem>
#include <optional>
#include <string>

// The record's first line: "3", device, inode, new size, new digest and the file's birth
// ("seconds.nanoseconds", or "-" where the file system keeps none); then the digest of each page
// of the new contents, eight bytes each, low byte first; then the file's path. Records of version
// 2 have no page digests; those of version 1 no birth either, and device and inode 0 where they
// do not tell the file. A record that is anything else (cut short, written over, its numbers out
// of range) does not read: none.
std::optional<InPlaceSave> readRecord(const std::filesystem::path& record);
// The record of the save in that form, of the latest version, with the new contents' pages.
std::string recordText(const InPlaceSave& save, const NewPageDigests& newPages);
