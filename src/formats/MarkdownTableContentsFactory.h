#pragma once

#include "formats/TableFactory.h"
#include "model/MarkdownTableVariant.h"

class ImportProgress;

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// What the lines of one Markdown table describe: its pipe style and its columns, each with
// its heading, its alignment and its cells (text; empty cells are not stored), all as long as
// the table has data rows.
struct MarkdownTableContents {
    MarkdownTableVariant variant = MarkdownTableVariant::unspecified();
    std::vector<BuiltColumn> columns;
};

// Reads the row lines and the header separator row of one table.
//
// - The header row is the first line. Its pipes give the variant (leading pipe, trailing
//   pipe), and its cells, counted without escaped and outer pipes, give the number of columns.
// - With a separator row, the header cells are the headings (an empty cell is no heading),
//   the separator cells the alignments (missing ones unspecified, extra ones ignored), and
//   the data rows are the lines after the first. Without one, every line is a data row and
//   no column has a heading.
// - Data row cells beyond the column count are dropped; missing ones are empty. Cells are
//   always text, never numbers or booleans.
//
// An empty heading at either end of the header row looks like a missing outer pipe once the
// row is trimmed ("  | b" in a table without pipes would read as "| b"). The separator row,
// whose cells are never empty, does not have that ambiguity: when its outer pipes differ
// from the header row's and, read with them, the header row and the separator row have the
// same number of cells, its pipes are the variant.
//
// One column of the variant without pipes is written with both pipes around its heading and
// the trailing pipe alone behind its delimiter (a line without a pipe is no table line); that
// pair of lines reads as the variant without pipes.
class MarkdownTableContentsFactory {
public:
    // With a progress, each block of data rows read is told to it (from several threads for a
    // long table), where a stop request ends the reading (ImportCancelled).
    MarkdownTableContents makeContents(std::span<const std::string_view> lines,
                                       std::optional<std::string_view> headerSeparator,
                                       ImportProgress* progress = nullptr) const;

    // The cell texts of one row of a table of the given variant.
    static std::vector<std::string> cellTexts(std::string_view row, MarkdownTableVariant variant);
    // The pipe style of a row: the leading pipe when the trimmed row begins with a pipe, the
    // trailing pipe when it ends with another one that is not escaped.
    static MarkdownTableVariant variantOf(std::string_view row);
};
