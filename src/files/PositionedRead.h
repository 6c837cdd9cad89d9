#pragma once

#include <cstddef>
#include <cstdint>

// Reads [offset, offset + size) of the open file into `into`, however many reads it takes and
// whatever signals come between (the file's own position is left alone): false when the file
// ends before or a read fails.
bool readFully(int descriptor, char* into, std::size_t size, std::uint64_t offset);
