#pragma once

#include "export/LatexEscaping.h"
#include "formats/RenderedColumnWidths.h"
#include "model/Table.h"

#include <string>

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
};
