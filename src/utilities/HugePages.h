#pragma once

#include <cstddef>
#include <string>

// Large texts (a whole table copied or saved, 100 MB and more) are written into memory the
// process has just allocated, and on some machines the first write to each fresh 4 KB page
// costs far more than the writing itself (up to 7 ms per MB). Backed by 2 MB pages instead,
// the same memory takes a few hundred times fewer faults. Where the kernel does not support
// transparent huge pages, or does not honour the advice, nothing changes.

// Buffers smaller than this are left alone: their page faults cost little.
constexpr std::size_t hugePageAdviceMinimum = std::size_t(8) << 20;

// Advises the whole 2 MB pages inside [data, data + size) to be backed by huge pages, for a
// buffer of at least hugePageAdviceMinimum bytes that has not been written yet.
void adviseHugePages(void* data, std::size_t size);

// Gives the text room for `size` bytes, advised as above when it is that large, and makes it
// `size` bytes long (zeros) so that a writer can fill it in place.
void resizeFreshText(std::string& text, std::size_t size);
