#pragma once

#include "export/LatexEscaping.h"
#include "formats/AlignmentPadding.h"
#include "formats/RenderedColumnWidths.h"
#include "formats/TextOutput.h"
#include "model/Table.h"

#include <span>
#include <string>
#include <vector>

// The rows of a LaTeX tabular: cells escaped, padded with spaces to their column's width so
// that the columns line up in the source, joined by " & " and ended by " \\ \hline". A header
// row, when the table has a text heading, comes first and ends with a double rule.
struct LatexTableBody {
    Table table;
    RenderedColumnWidths columnWidths;
    LatexEscaping escapingStrategy;
    bool boldHeaders = false;

    // Measures the widths on the texts as the escaping writes them.
    LatexTableBody(Table table, LatexEscaping escapingStrategy, bool boldHeaders);
    LatexTableBody(Table table, RenderedColumnWidths columnWidths, LatexEscaping escapingStrategy, bool boldHeaders)
        : table(std::move(table)), columnWidths(std::move(columnWidths)), escapingStrategy(std::move(escapingStrategy)),
          boldHeaders(boldHeaders)
    {
    }

    // Headings get their spaces after the text (inside the bold braces); cells by the column's
    // alignment: after for left and unspecified, before for right, split around for center
    // with the smaller half before.
    std::string render() const;
    // The lines of render() appended to out, each after a line feed, without the empty lines
    // that line breaks in cells leave there; the rows are rendered straight into out a block at
    // a time (on several threads for a long table) and handed on as it grows.
    void write(TextOutput& out) const;

private:
    // The header row, without line feed before or after.
    void appendHeaderRow(std::string& out) const;
    // The row's cells and the row end, without line feed before or after.
    void appendRow(std::string& out, std::span<const CellRef> row, const std::vector<StringPadding>& paddings) const;
    // The padding of each column's cells.
    std::vector<StringPadding> paddings() const;
};
