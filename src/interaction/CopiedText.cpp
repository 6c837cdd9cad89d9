#include "interaction/CopiedText.h"

namespace {

template <class Cells> std::string joined(std::uint64_t count, char separator, Cells cellAt)
{
    std::string text;
    for (std::uint64_t position = 1; position <= count; ++position) {
        if (position > 1)
            text += separator;
        text += cellAt(Index(position)).displayText();
    }
    return text;
}

} // namespace

std::string columnText(const Table& table, Index column)
{
    const TableSize& size = table.tableSize();
    if (!size.containsColumn(column))
        return {};
    return joined(size.rows.value, '\n', [&](Index row) { return table.cellData(column, row); });
}

std::string rowText(const Table& table, Index row)
{
    const TableSize& size = table.tableSize();
    if (!size.containsRow(row))
        return {};
    return joined(size.columns.value, '\t', [&](Index column) { return table.cellData(column, row); });
}

std::string cellText(const Table& table, const CellSelection& cell)
{
    const TableSize& size = table.tableSize();
    if (!size.containsColumn(cell.columnSelection))
        return {};
    const std::optional<Index> row = cell.row();
    if (!row)
        return table.heading(cell.columnSelection).string();
    if (!size.containsRow(*row))
        return {};
    return table.cellData(cell.columnSelection, *row).displayText();
}
