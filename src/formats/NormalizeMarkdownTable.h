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
// What this writer writes must read back as the same table, pipe style included. Readers trim
// the header line and take a blank outer cell's separating pipe for an outer pipe, and take
// certain row lines for separator rows or captions, so a few lines get more than their style:
// - Heading row: gets the leading pipe when the style has none and the first heading is blank;
//   gets the trailing pipe when the style has none, there are two or more columns and the
//   last heading is blank. A reader takes the style from the outer pipes that the heading row
//   and the delimiter row both have (the delimiter row never has a blank cell).
// - One column without pipes (style 0): the heading row and every body row get the leading
//   pipe, the delimiter row gets the trailing pipe instead, so that every line holds a pipe
//   and the two lines share no outer pipe.
// - A table without heading text still gets a heading row of blank headings and a delimiter
//   row when it has columns but no rows, when it is one column without pipes, or when its
//   first row would show another style once trimmed (a blank first cell without a leading
//   pipe, or with two or more columns a blank last cell without a trailing pipe).
// - Body rows of style 0 get the leading pipe when their first cell is blank (a reader would
//   take up to three spaces and the pipe after them as the leading pipe) or when the line would
//   begin with "[" (it could read as a caption line). Not done for the table's first line.
// - A body row made of pipes, hyphens, colons and spaces only (with a hyphen) would read as a
//   separator row: a tab follows its last cell, which readers trim away. Not done for the
//   table's first line.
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
        // Style 0 body rows get the leading pipe where a reader would misread them.
        bool mendsRowStart = false;
    };

    Layout layout() const;
    bool isBlankFirstRowCell(Index column) const;
    void appendPadded(std::string& out, std::string_view text, Index column, StringPadding side) const;
    void buildHeadingLine(std::string& line, const Layout& layout) const;
    void buildDelimiterLine(std::string& line, const Layout& layout) const;
    void buildRowLine(std::string& line, std::span<const CellRef> cells, bool isFirstLine, const Layout& layout,
                      std::string& scratch) const;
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
