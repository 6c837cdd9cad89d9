#pragma once

#include "model/Table.h"

#include <algorithm>
#include <span>
#include <vector>

// Reads a table row by row without building a Row per row: the cells of a block of rows are
// gathered column by column from the sparse storage, then handed out row by row. Writers of
// large tables use it to read cells in row order at the cost of one pass over each column.
class TableRowBlocks {
public:
    explicit TableRowBlocks(const Table& table) : table_(table) {}

    // Calls f(Index row, std::span<const CellRef> cells) for the rows first ... last of the
    // table (last: the table's last row at most), in order; cells[c - 1] is the stored cell of
    // column c, or an empty CellRef. The views stay valid while the table is unchanged.
    template <class F>
    void forEachRow(F&& f, Index first = Index(1), std::uint64_t last = std::uint64_t(-1)) const;

private:
    // Cells gathered per block; the block shrinks as the table widens.
    static constexpr std::size_t blockCells = 1 << 16;

    const Table& table_;
};

template <class F> void TableRowBlocks::forEachRow(F&& f, Index first, std::uint64_t last) const
{
    const std::uint64_t rows = std::min(table_.tableSize().rows.value, last);
    const std::size_t columns = table_.tableSize().columns.value;
    if (first.value > rows)
        return;
    const std::uint64_t blockRows = std::max<std::uint64_t>(1, blockCells / std::max<std::size_t>(columns, 1));
    std::vector<const ColumnData*> storage(columns);
    for (std::size_t c = 0; c < columns; ++c)
        storage[c] = table_.columnData(Index(c + 1));
    std::vector<CellRef> cells(std::size_t(std::min(blockRows, rows - first.value + 1)) * columns);
    for (std::uint64_t start = first.value; start <= rows; start += blockRows) {
        const std::uint64_t blockLast = std::min(rows, start + blockRows - 1);
        std::fill(cells.begin(), cells.end(), CellRef());
        for (std::size_t c = 0; c < columns; ++c) {
            if (!storage[c])
                continue;
            storage[c]->forEachInRange(Index(start), Index(blockLast), [&](Index row, CellRef cell) {
                cells[std::size_t(row.value - start) * columns + c] = cell;
            });
        }
        for (std::uint64_t row = start; row <= blockLast; ++row)
            f(Index(row), std::span<const CellRef>(cells.data() + std::size_t(row - start) * columns, columns));
    }
}
