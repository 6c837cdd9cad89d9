#include "presenters/ContentDifference.h"

namespace {

bool sameStorage(const ColumnData* a, const ColumnData* b)
{
    if (!a || !b)
        return a == b;
    return a->sharesStorageWith(*b);
}

} // namespace

ContentDifference contentDifference(const Table& before, const Table& after)
{
    ContentDifference difference;
    const TableSize& size = after.tableSize();
    if (before.tableSize().columns != size.columns) {
        difference.columnsChanged = true;
        return difference;
    }
    if (before.tableSize().rows != size.rows) {
        difference.columnsChanged = true;
        return difference;
    }
    for (Index column : size.columns) {
        if (before.heading(column) != after.heading(column))
            difference.changedHeadings.push_back(column);
        const ColumnData* old = before.columnData(column);
        const ColumnData* now = after.columnData(column);
        if (sameStorage(old, now))
            continue;
        for (Index row : size.rows)
            if (!(before.cellData(column, row) == after.cellData(column, row)))
                difference.changedCells.push_back({column, row});
    }
    return difference;
}
