#pragma once

#include "files/FileDescriptor.h"
#include "files/saves/InPlaceSave.h"
#include "files/writing/ByteSink.h"
#include "files/writing/FileWriting.h"
#include "files/writing/WritePlace.h"

#include <cstdint>
#include <functional>

// A file written over itself, which keeps every link to it and its owner and group.
namespace filewriting {

// New contents written to a file of their own: its length and digest, whole and page by page.
struct Rendered {
    FileDescriptor file;
    std::uint64_t size = 0;
    std::uint64_t digest = 0;
    NewPageDigests pages;
};

// The new contents, whole, in a scratch file beside the file (or in the temporary folder).
Rendered renderToScratch(const Place& place, const std::function<void(const ByteSink&)>& write);

// Overwrites the file itself with the rendered contents, so every link to it and its owner and
// group stay as they are. Only the file that stood under the name when it was looked at is
// written; nothing is, when another stands there now.
FileStatus rewriteInPlace(const Place& place, const Rendered& rendered, const FileWriteOptions& options);

} // namespace filewriting
