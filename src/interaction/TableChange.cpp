#include "interaction/TableChange.h"

#include "model/EditableTable.h"
#include "model/TableDifference.h"

namespace {

bool changesWhenApplied(const Table& table, const TableAction& action)
{
    EditableTable changed{Table(table)};
    action.apply(changed);
    return !tableDifference(table, changed.table()).isEmpty();
}

} // namespace

bool changesTable(const Table& table, const TableAction& action)
{
    const TableSize& size = table.tableSize();
    return std::visit(
        [&]<class A>(const A& edit) {
            if constexpr (std::is_same_v<A, RemoveColumn>)
                return size.containsColumn(edit.index);
            else if constexpr (std::is_same_v<A, RemoveRow>)
                return size.containsRow(edit.index);
            else if constexpr (std::is_same_v<A, ResizeTable>)
                return edit.tableSize != size;
            else if constexpr (std::is_same_v<A, CutoutTableArea>)
                return edit.area.fits(size) && edit.area.size() != size;
            else if constexpr (std::is_same_v<A, ChangeCell> || std::is_same_v<A, ChangeRow>
                               || std::is_same_v<A, ChangeColumn> || std::is_same_v<A, RenameColumn>
                               || std::is_same_v<A, AlignColumn>)
                return changesWhenApplied(table, action);
            else
                return true;
        },
        action.value());
}

void dispatchIfChanging(DispatchesTableActions& dispatcher, const TableViewModelSource& grid, const TableAction& action)
{
    const TableViewModel* shown = grid.tableViewModel();
    if (shown && changesTable(shown->table(), action))
        dispatcher.dispatch(action);
}
