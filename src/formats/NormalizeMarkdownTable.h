#pragma once

#include "formats/MarkdownEscaping.h"
#include "formats/RenderedColumnWidths.h"
#include "formats/Renderer.h"
#include "model/MarkdownTable.h"
#include "utilities/StringPadding.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>

// Writes one table as the lines of a Markdown pipe table: a heading row and a delimiter row
// (only when some heading has text), one line per table row, and the caption line "[caption]"
// right after the last row. Cells are joined with " | " and wrapped by the pipe style ("| "
// in front and " |" behind as the style asks; the unspecified style -99 gets both). Unless
// padding is skipped, every cell is padded to its column's RenderedColumnWidths: headings
// always keep their text at the left, cells pad by their column's alignment. Escaping is
// MarkdownEscaping, which also writes line breaks as "<br>".
//
// What this writer writes must read back as the same table, pipe style included. Readers take
// the style from the trimmed heading row, where a blank outer heading shows its separating pipe
// as an outer pipe; they settle that with the delimiter row, whose cells are never blank (when
// the delimiter row's outer pipes differ from the heading row's and split the heading row into
// as many cells as the delimiter row has, they are the style). Data rows are split by the
// table's style: a row of a style without the leading pipe keeps a pipe at its start as the
// end of a blank first cell. Beyond that a few lines are written specially:
// - One column without pipes (style 0) would have no pipe at all: its heading row gets both
//   pipes, its delimiter row and body rows the trailing pipe ("| Name |", "---- |", "Fig |").
//   No other style writes a one-column heading row with both pipes over a delimiter row with
//   the trailing pipe alone.
// - A table without heading text still gets a heading row of blank headings and a delimiter
//   row when it has columns but no rows, when a column has an alignment (only the delimiter
//   row can show it), when it is one column without pipes, or when its first row, trimmed,
//   would show a pipe its style lacks (a blank first cell without the leading pipe; with two
//   or more columns, a blank last cell without the trailing pipe).
// - A body row other than the table's first line that would read as a delimiter row (pipes,
//   hyphens, colons and spaces only, with a hyphen) or, without outer pipes, as a caption line
//   ("[", text, "]" and word characters only) gets a tab after its last cell, before the
//   trailing pipe if any: readers trim it off the cell.
// - Without a leading pipe the first delimiter cell has at least three hyphens (and the first
//   column is at least that wide when padded): "- | -" would read as a list item to
//   GitHub-flavoured readers.
// - The table's first line, which may start a file, gets a space in front when its text would
//   read as a byte-order mark there (see startsLikeByteOrderMark): readers trim it off.
// - Without a leading pipe, a first cell that would open a block at the start of its line (a
//   heading, a code fence, a block quote, a list item, an HTML block) gets a backslash before the
//   block's marker, which readers take off (see markdownBlockStart); its column is that wider.
//   Every first cell without a leading pipe loses its own blanks in front and is padded in front
//   by three spaces at most (the rest behind it): four make the line indented code to
//   GitHub-flavoured readers.
class NormalizeMarkdownTable : public Renderer {
public:
    // `tableVariant` is the table's own pipe style (-99 for a table without one);
    // `variantOverride` the style to write instead; `skipPadding`: no cell is padded, the pipes
    // do not line up.
    NormalizeMarkdownTable(Table table, MarkdownTableVariant tableVariant,
                           std::optional<MarkdownTableVariant> variantOverride = std::nullopt,
                           bool ignoreCaption = false, bool skipPadding = false);
    explicit NormalizeMarkdownTable(const MarkdownTable& table,
                                    std::optional<MarkdownTableVariant> variantOverride = std::nullopt,
                                    bool ignoreCaption = false, bool skipPadding = false)
        : NormalizeMarkdownTable(table.table(), table.variant(), variantOverride, ignoreCaption, skipPadding) {}

    // The override, else the table's own style.
    MarkdownTableVariant variant() const { return variantOverride_.value_or(tableVariant_); }
    // The escaped caption; none when the table has none or captions are ignored.
    std::optional<std::string> caption() const;
    Dimension columnIndexes() const { return table_.tableSize().columns; }
    // Computed on first use and kept; may be assigned.
    const RenderedColumnWidths& columnWidths() const;
    void setColumnWidths(RenderedColumnWidths widths) { widths_ = std::move(widths); }

    std::vector<std::string> lines() const;
    std::vector<std::string> render() const override { return lines(); }
    std::vector<std::string> headerLines() const;
    std::vector<std::string> bodyLines() const;
    std::vector<std::string> captionLines() const;
    std::string headingCell(Index column) const;
    std::string rowLine(Index row) const;

    // Hands every line to `sink` in order through one reused buffer; for large tables.
    void writeLines(const std::function<void(std::string_view)>& sink) const;
    // The lines joined with "\n", without a line feed after the last.
    std::string text() const;

private:
    struct Layout {
        bool headerLines = false;
        bool headingLeading = false, headingTrailing = false;
        bool delimiterLeading = false, delimiterTrailing = false;
        bool rowLeading = false, rowTrailing = false;
        // Rows without outer pipes could read as a caption line.
        bool rowsMayReadAsCaption = false;
    };

    // How the cells of one column are padded; no width when padding is skipped.
    struct ColumnFormat {
        std::optional<std::int64_t> width;
        StringPadding side;
    };

    Layout layout() const;
    bool headingHasLeadingPipe() const;
    // The escaped heading, a space when blank, not padded.
    std::string headingText(Index column) const;
    std::int64_t widestMarkedFirstCell(std::int64_t width) const;
    bool isBlankFirstRowCell(Index column) const;
    std::optional<std::int64_t> paddedWidth(Index column) const;
    std::vector<ColumnFormat> columnFormats() const;
    void buildHeadingLine(std::string& line, const Layout& layout) const;
    void buildDelimiterLine(std::string& line, const Layout& layout) const;
    void buildRowLine(std::string& line, std::span<const CellRef> cells, bool isFirstLine, const Layout& layout,
                      std::span<const ColumnFormat> formats, std::string& scratch) const;
    // How appendRowLines sets the lines apart: each behind its length, or each with a line feed.
    enum class RowLineMark { lengthBefore, lineFeedAfter };
    void appendRowLines(std::string& out, std::uint64_t first, std::uint64_t last, const Layout& layout,
                        std::span<const ColumnFormat> formats, RowLineMark mark) const;
    void writeBodyLines(const std::function<void(std::string_view)>& sink, const Layout& layout) const;
    void writeCaptionLine(const std::function<void(std::string_view)>& sink) const;

    Table table_;
    MarkdownTableVariant tableVariant_;
    std::optional<MarkdownTableVariant> variantOverride_;
    bool ignoreCaption_;
    bool skipPadding_;
    MarkdownEscaping escaping_;
    mutable std::optional<RenderedColumnWidths> widths_;
};
