#include "presenters/TableContentComparison.h"

#include "model/TableDifference.h"

namespace {

using Changes = TableContentChanges;

std::int64_t position(std::uint64_t count) { return std::int64_t(count); }

// Takes a grid of `gridRows` rows through the table's row insertion or removal, then grows or
// shrinks its end to `visibleRows`. Returns false when the change does not fit the grid.
bool appendRowChanges(const TableDifference& difference, std::uint64_t gridRows, std::uint64_t visibleRows,
                      Changes& changes)
{
    if (const auto& inserted = difference.insertedRows) {
        const std::uint64_t first = inserted->first.offset();
        if (first > gridRows)
            return false;
        changes.changes.push_back(Changes::AddRows{position(first), position(first + inserted->count)});
        gridRows += inserted->count;
    }
    if (const auto& removed = difference.removedRows) {
        const std::uint64_t first = removed->first.offset();
        if (first + removed->count > gridRows)
            return false;
        changes.changes.push_back(Changes::RemoveRows{position(first), position(first + removed->count)});
        gridRows -= removed->count;
    }
    if (visibleRows > gridRows)
        changes.changes.push_back(Changes::AddRows{position(gridRows), position(visibleRows)});
    else if (visibleRows < gridRows)
        changes.changes.push_back(Changes::RemoveRows{position(visibleRows), position(gridRows)});
    return true;
}

// Whether the column holds a cell with content in the rows of the span. Stops at the first: a
// column whose inserted or removed rows are all filled costs one step, an empty one a lookup.
bool holdsCellIn(const ColumnData* column, const IndexSpan& rows)
{
    bool holds = false;
    if (column && rows.count > 0)
        column->forEachInRangeWhile(rows.first, Index(rows.first.value + rows.count - 1), [&](Index, CellRef cell) {
            holds = !cell.isEmpty();
            return !holds;
        });
    return holds;
}

// The columns with cells in the rows inserted into `after` or removed from `before`: the
// cells came or went with the rows, so no cell change names them, yet the column's width may
// have to follow them.
void appendColumnsWithRowCells(const TableDifference& difference, const Table& before, const Table& after, Changes& changes)
{
    const bool inserted = difference.insertedRows.has_value();
    const std::optional<IndexSpan>& rows = inserted ? difference.insertedRows : difference.removedRows;
    if (!rows)
        return;
    const Table& holder = inserted ? after : before;
    const std::int64_t lower = rows->first.offset();
    for (Index column : holder.tableSize().columns)
        if (holdsCellIn(holder.columnData(column), *rows))
            changes.changes.push_back(Changes::ColumnCells{column.offset(), lower, lower + position(rows->count), !inserted});
}

// The columns whose heading changed; the difference also lists those whose alignment alone
// changed, which the grid takes from the view model when it paints.
std::vector<Index> changedHeadings(const TableDifference& difference, const Table& before, const Table& after)
{
    std::vector<Index> headings;
    for (Index column : difference.changedColumns)
        if (before.heading(column) != after.heading(column))
            headings.push_back(column);
    return headings;
}

// Headings and cells column by column, each column's heading before its cells.
void appendContentChanges(const std::vector<Index>& headings, const std::vector<Coordinates>& cells, Changes& changes)
{
    auto heading = headings.begin();
    for (const Coordinates& cell : cells) {
        for (; heading != headings.end() && *heading <= cell.column; ++heading)
            changes.changes.push_back(Changes::Heading{heading->offset()});
        changes.changes.push_back(Changes::Content{cell.row.offset(), cell.column.offset()});
    }
    for (; heading != headings.end(); ++heading)
        changes.changes.push_back(Changes::Heading{heading->offset()});
}

} // namespace

TableContentChanges contentChanges(const TableViewModel* before, const TableViewModel* after)
{
    if (!before || !after)
        return Changes::wholeTable();
    // Columns inserted or removed redraw the whole table anyway: comparing a million columns
    // first would only find that out.
    if (before->table().tableSize().columns != after->table().tableSize().columns)
        return Changes::wholeTable();
    const TableDifference difference = tableDifference(before->table(), after->table());
    if (difference.wholeTable || difference.insertedColumns || difference.removedColumns
        || difference.changedCells.size() > maxCellChanges)
        return Changes::wholeTable();
    Changes changes;
    if (!appendRowChanges(difference, before->visibleSize().rows.value, after->visibleSize().rows.value, changes))
        return Changes::wholeTable();
    appendColumnsWithRowCells(difference, before->table(), after->table(), changes);
    appendContentChanges(changedHeadings(difference, before->table(), after->table()), difference.changedCells, changes);
    return changes;
}
