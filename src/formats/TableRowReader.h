#pragma once

#include "model/CellRef.h"
#include "model/Table.h"

#include <vector>

// Walks a table's rows in order and hands out the stored cells of the current row, for writers
// of large tables. The cells are gathered a block of rows at a time, so each column's storage is
// searched once per block instead of once per cell, and no cell is copied.
class TableRowReader {
public:
    // Reads the table's storage as it is now; the table must outlive the reader and stay unchanged.
    explicit TableRowReader(const Table& table);
    // Reads rows first ... last only (within the table's rows), as a writer of a block of rows does.
    TableRowReader(const Table& table, Index first, Index last);

    // Moves to the next row (the first on the first call); false after the last row.
    bool next();
    Index row() const { return Index(row_); }
    // The current row's cell in the column; an empty cell when nothing is stored there.
    const CellRef& cell(Index column) const { return cells_[(column.value - 1) * blockRows_ + (row_ - blockStart_)]; }

private:
    TableRowReader(const Table& table, std::uint64_t first, std::uint64_t last);

    // Enough cells per block to make each column's search rare, few enough to stay in the cache.
    static constexpr std::uint64_t blockCells = 1 << 15;

    void readBlock();

    const Table& table_;
    std::uint64_t columnCount_;
    std::uint64_t lastRow_;
    std::uint64_t blockRows_;
    std::uint64_t first_;
    std::uint64_t row_;
    std::uint64_t blockStart_;
    // Column-major: the cells of column c lie at [(c - 1) * blockRows_, c * blockRows_).
    std::vector<CellRef> cells_;
};
