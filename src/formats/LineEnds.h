#pragma once

#include "formats/LineEnding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How a file ends its lines: the line end it uses between lines and whether its last line ends
// with one too. Readers record it, so that saving writes the file back with the same bytes; a
// document that was never read uses line feeds without one after the last line.
struct LineEnds {
    LineEnding lineEnding = LineEnding::lf;
    bool endsWithLineEnd = false;

    friend bool operator==(const LineEnds&, const LineEnds&) = default;
};

// The line end that starts `text` (LF, CR LF or a lone CR), or none.
std::optional<LineEnding> lineEndingAt(std::string_view text);
// Whether the text's last byte ends a line.
bool endsWithLineEnd(std::string_view text);
// The line ends of a whole text: the first line end in it (LF when it has none) and whether it
// ends with one.
LineEnds textLineEnds(std::string_view text);
// The line ends of delimited text: the first line end outside a quoted field, since a quoted
// field keeps its own line breaks as text.
LineEnds delimitedTextLineEnds(std::string_view text);

// Writes every line feed of text from `from` on as the line end. For text whose only line feeds
// are line ends, such as the layout of pretty-printed JSON.
void convertLineFeeds(std::string& text, std::size_t from, LineEnding lineEnding);
