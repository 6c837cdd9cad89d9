#pragma once

#include <cstddef>
#include <string_view>

// The white space that a delimited-text reader skips before a field and after a closing quote:
// the tab and the space separators, but never the delimiter, nor a line break, which end fields.
// The writer quotes a field that starts with it, so the reader keeps it.
std::size_t csvWhiteSpaceLength(std::string_view text, std::size_t pos, char delimiter);

// The position of the first character at or after `pos` that is not such white space.
std::size_t skipCSVWhiteSpace(std::string_view text, std::size_t pos, char delimiter);
