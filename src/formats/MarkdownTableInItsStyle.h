#pragma once

#include "model/MarkdownTable.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>

// Writes a table of a Markdown document that was edited since it was read in the style of the
// lines it was read from (`source`: its heading row, delimiter row, rows and caption line as they
// stood): padded so that the pipes line up or not, with spaces beside the pipes or without
// ("|a|b|"), indented as its first line is (a table in a list item). Where the style allows, the
// lines the edit did not change are written as they stood: the heading row while the headings are
// unchanged, the delimiter row while the alignments are, each row while its cells are, the caption
// line while the caption is; in a padded table only while the column widths and alignments are
// unchanged too. Returns whether the last line written is a caption line, or none (nothing
// written) when the source lines are not one table.
std::optional<bool> writeTableInItsStyle(const MarkdownTable& table, std::span<const std::string_view> source,
                                         const std::function<void(std::string_view)>& sink);
