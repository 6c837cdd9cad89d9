#include "state/RowColumnInversion.h"

#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "state/TableActionInversionError.h"

namespace {

std::uint64_t countOf(const AppActionContext& context, TableLine line)
{
    const TableSize size = context.tableSize();
    return line == TableLine::row ? size.rows.value : size.columns.value;
}

} // namespace

TableAction insertionInverse(const AppActionContext& context, TableLine line, const InsertionPosition& position)
{
    const std::uint64_t count = countOf(context, line);
    const Index inserted = position.insertedIndex(count);
    // A position further than one past the last leaves a gap that removing one row or column
    // cannot close; only the earlier table undoes that.
    if (inserted.value > count + 1)
        return ReplaceTable::restoring(context);
    if (line == TableLine::row)
        return RemoveRow{inserted};
    return RemoveColumn{inserted};
}

TableAction removalInverse(const AppActionContext& context, TableLine line, Index index)
{
    const std::uint64_t count = countOf(context, line);
    if (index.value > count)
        throw TableActionInversionError::indexOutOfBounds(line == TableLine::row ? "removeRow" : "removeColumn", index, count);
    const bool onlyOne = index.value == 1 && count == 1;
    const InsertionPosition position = onlyOne ? InsertionPosition::end() : InsertionPosition::before(index);
    if (line == TableLine::row)
        return InsertRow{position, context.row(index)};
    // The column shares its cells with the table; nothing is copied here.
    return InsertColumn{position, context.column(index)};
}
