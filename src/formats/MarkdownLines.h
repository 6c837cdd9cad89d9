#pragma once

#include "formats/LineEnding.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The lines of a Markdown text. A line feed, a carriage return and line feed pair, and a lone
// carriage return each end a line; the lines hold no line end. The empty text is one empty
// line, and a text that ends in a line end has a last, empty line. The lines point into the
// text, which must outlive them.
struct MarkdownLines {
    std::vector<std::string_view> lines;
    // The first line end of the text; a line feed when it has none.
    LineEnding lineEnding = LineEnding::lf;

    static MarkdownLines split(std::string_view text);
};

// About the bytes the lines take in their text: their lengths, and one byte for each line end.
std::uint64_t markdownLinesLength(std::span<const std::string_view> lines);
