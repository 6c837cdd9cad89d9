#pragma once

#include "model/CellData.h"
#include "model/ColumnData.h"
#include "model/NewColumn.h"

#include <optional>

// Turns a reader's cell description into the value the table stores; an empty cell is not
// stored at all, so it gives none.
class CellFactory {
public:
    std::optional<CellData> makeCellData(const NewColumn::Cell& cell) const;
    // Appends what makeCellData gives at the row, without building the value; nothing for an
    // empty cell.
    void appendCell(ColumnDataBuilder& builder, Index row, const NewColumn::Cell& cell) const;
};
