#pragma once

#include <optional>

// The Windows-1252 code page: the Latin-1 layout with printable characters in 0x80-0x9F.
namespace windows1252 {

// Every byte decodes; the five bytes the code page leaves unassigned become the C1 controls of the same value.
char32_t decode(unsigned char byte);

// The byte for a code point, or none when the code page cannot hold it.
std::optional<unsigned char> encode(char32_t c);

} // namespace windows1252
