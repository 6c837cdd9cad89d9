#include "presenters/TableContentComparison.h"

#include "presenters/ContentDifference.h"

namespace {

using Changes = TableContentChanges;

std::int64_t position(std::uint64_t count) { return std::int64_t(count); }

// Applies the table's row insertions and removals to a grid of `gridRows` rows, then grows or
// shrinks its end to `visibleRows`. Returns false when a change does not fit the grid.
bool appendRowChanges(const std::vector<ContentDifference::RowChange>& rowChanges, std::uint64_t gridRows,
                      std::uint64_t visibleRows, Changes& changes)
{
    for (const ContentDifference::RowChange& change : rowChanges) {
        const std::uint64_t first = change.at.offset();
        if (change.kind == ContentDifference::RowChange::Kind::inserted) {
            if (first > gridRows)
                return false;
            changes.changes.push_back(Changes::AddRows{position(first), position(first + change.count)});
            gridRows += change.count;
        } else {
            if (first + change.count > gridRows)
                return false;
            changes.changes.push_back(Changes::RemoveRows{position(first), position(first + change.count)});
            gridRows -= change.count;
        }
    }
    if (visibleRows > gridRows)
        changes.changes.push_back(Changes::AddRows{position(gridRows), position(visibleRows)});
    else if (visibleRows < gridRows)
        changes.changes.push_back(Changes::RemoveRows{position(visibleRows), position(gridRows)});
    return true;
}

// Headings and cells column by column, each column's heading before its cells.
void appendContentChanges(const ContentDifference& difference, Changes& changes)
{
    auto heading = difference.changedHeadings.begin();
    for (const Coordinates& cell : difference.changedCells) {
        for (; heading != difference.changedHeadings.end() && *heading <= cell.column; ++heading)
            changes.changes.push_back(Changes::Heading{heading->offset()});
        changes.changes.push_back(Changes::Content{cell.row.offset(), cell.column.offset()});
    }
    for (; heading != difference.changedHeadings.end(); ++heading)
        changes.changes.push_back(Changes::Heading{heading->offset()});
}

} // namespace

TableContentChanges contentChanges(const TableViewModel* before, const TableViewModel* after)
{
    if (!before || !after)
        return Changes::wholeTable();
    const ContentDifference difference = contentDifference(before->table(), after->table());
    if (difference.columnsChanged || difference.changedCells.size() > maxCellChanges)
        return Changes::wholeTable();
    Changes changes;
    if (!appendRowChanges(difference.rowChanges, before->visibleSize().rows.value, after->visibleSize().rows.value, changes))
        return Changes::wholeTable();
    appendContentChanges(difference, changes);
    return changes;
}
