#pragma once

#include <cstddef>
#include <string_view>

// The number of user-perceived characters (extended grapheme clusters) of UTF-8 text: the
// width that column widths count. Fast for the common scripts; it keeps one break iterator
// per thread for the rest, so measuring every cell of a large table stays cheap.
std::size_t textWidth(std::string_view text);
