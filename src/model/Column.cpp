#include "model/Column.h"

std::string Column::debugText() const
{
    std::string cells;
    columnData_.forEach([&](Index row, CellRef cell) {
        if (!cells.empty())
            cells += ", ";
        cells += row.text() + ": " + cell.toCellData().debugText();
    });
    return "'" + heading_.debugText() + "' (" + std::string(alignmentSymbol(alignment_)) + ") := ["
        + (cells.empty() ? ":" : cells) + "]";
}
