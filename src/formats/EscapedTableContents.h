#pragma once

#include "formats/Escaping.h"
#include "model/Row.h"
#include "model/Table.h"

#include <vector>

// A table's headings and cells as a format writes them: text escaped for its part, every other
// value as its display text. Views the table: it must outlive the view.
class EscapedTableContents {
public:
    explicit EscapedTableContents(const Table& table) : table_(table) {}

    // The heading escaped as a heading; empty for a column without heading or beyond the table.
    std::string escapedHeading(Index column, const Escaping& escaping) const;
    // The cell's display text, a text cell's text escaped as a cell first.
    std::string escapedCellText(Coordinates at, const Escaping& escaping) const;
    // Every row of the table in order (also rows without cells), text cells escaped.
    // Builds a Row per row: writers of large tables read cells with appendEscapedDisplayText.
    std::vector<Row> escapedRows(const Escaping& escaping) const;

    // Appends what escapedCellText gives for the stored cell, without intermediate values.
    static void appendEscapedDisplayText(std::string& out, const CellRef& cell, const Escaping& escaping);

private:
    const Table& table_;
};
