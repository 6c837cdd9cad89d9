#pragma once

#include "files/writing/ByteSink.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include <sys/types.h>

// Bytes passed between open files, whole or not at all.
namespace filewriting {

// Writes all of the bytes; 0, or the error number.
int putAll(int descriptor, std::string_view bytes);
// Reads up to `size` bytes; the count, or -1 with errno set.
ssize_t readSome(int descriptor, char* into, std::size_t size);
// Copies the whole contents of one file over another from its start, and cuts the other to
// that length; 0, or the error number. `afterFirstBlock` runs once the first block is written.
int copyContents(int from, int to, const std::function<void()>& afterFirstBlock = {});
// The same in two steps: the bytes copied over the other file from its start, which keeps any
// longer length it has; then the other file cut to a length and put on disk.
int copyBytes(int from, int to, const std::function<void()>& afterFirstBlock = {});
int cutAndSync(int file, std::uint64_t length);
// Whether the two files hold the same bytes, read from their starts.
bool sameContents(int first, int second);
// A sink that writes into the open file, failing the write (for the file shown) where it cannot.
ByteSink sinkTo(int descriptor, const std::filesystem::path& shownPath);

} // namespace filewriting
