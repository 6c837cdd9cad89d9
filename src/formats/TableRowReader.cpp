#include "formats/TableRowReader.h"

#include <algorithm>

TableRowReader::TableRowReader(const Table& table) : TableRowReader(table, 1, table.tableSize().rows.value) {}

TableRowReader::TableRowReader(const Table& table, Index first, Index last)
    : TableRowReader(table, first.value, last.value)
{
}

TableRowReader::TableRowReader(const Table& table, std::uint64_t first, std::uint64_t last)
    : table_(table), columnCount_(table.tableSize().columns.value),
      lastRow_(std::min(last, table.tableSize().rows.value)),
      blockRows_(std::clamp<std::uint64_t>(blockCells / std::max<std::uint64_t>(1, columnCount_), 1,
                                           std::max<std::uint64_t>(1, lastRow_ - std::min(lastRow_, first - 1)))),
      first_(first), row_(first - 1), blockStart_(first)
{
}

bool TableRowReader::next()
{
    if (row_ >= lastRow_)
        return false;
    ++row_;
    if (row_ == first_ || row_ >= blockStart_ + blockRows_) {
        blockStart_ = row_;
        readBlock();
    }
    return true;
}

void TableRowReader::readBlock()
{
    cells_.assign(columnCount_ * blockRows_, CellRef());
    const Index first(blockStart_);
    const Index last(std::min(lastRow_, blockStart_ + blockRows_ - 1));
    for (std::uint64_t column = 1; column <= columnCount_; ++column) {
        const ColumnData* data = table_.columnData(Index(column));
        if (!data)
            continue;
        CellRef* block = cells_.data() + (column - 1) * blockRows_;
        data->forEachInRange(first, last, [&](Index row, CellRef cell) { block[row.value - blockStart_] = cell; });
    }
}
