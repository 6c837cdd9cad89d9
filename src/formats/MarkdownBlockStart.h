#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A table row without an opening pipe begins with its first cell. There a text that opens a block
// of its own ends the table for GitHub-flavoured readers: an ATX heading ("# "), a code fence
// ("```", "~~~"), a block quote (">"), a list item ("- ", "+ ", "* ", "1. ", "1) ") or an HTML
// block ("<div>", "<!--", "<?", "<pre" ...). This reader ends a table at a code fence too. The
// writer keeps such a cell in its row with a backslash before the block's marker ("\# a",
// "\```js", "1\. a"), which GitHub-flavoured readers show as the marker alone, and this reader
// takes that backslash off again in a row without an opening pipe. A cell that itself holds a
// backslash there ("\# a" as text) gets a second one, so that it reads back as written.
//
// The texts are cell texts as written (escaped); spaces and tabs in front are skipped. The end of
// the text counts as a space after a marker: the writer puts a space or a pipe there, and the
// reader sees the cell trimmed.
namespace markdownBlockStart {

// Where the marker of the block the text opens stands, or none when it opens none.
std::optional<std::size_t> markerAt(std::string_view text);

// Where a backslash stands that keeps the text from opening a block: without it, the text would
// open one with its marker at that place.
std::optional<std::size_t> escapingBackslashAt(std::string_view text);

// For the writer: a backslash before the marker, or before a backslash that keeps the text from
// opening a block (which would otherwise be taken off on reading).
void escapeMarker(std::string& text);

// Four spaces or a tab at the start of a line make it indented code to GitHub-flavoured readers,
// which end a table there: a cell at the start of its line is padded in front by no more.
constexpr std::size_t mostSpacesInFront = 3;
// For the writer, a first cell at the start of its line: its own blanks in front are dropped
// (readers trim them anyway), then escapeMarker.
void escapeLineStart(std::string& text);

// For the reader: the text without the backslash that keeps it from opening a block; the text
// itself when it holds none. `scratch` holds the result when one is taken off.
std::string_view withoutEscapingBackslash(std::string_view text, std::string& scratch);

} // namespace markdownBlockStart
