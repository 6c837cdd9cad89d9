#include "presenters/SelectionViewModel.h"

#include "state/DocumentState.h"

SelectionViewModel SelectionViewModel::of(const DocumentState& state)
{
    const auto table = state.selectedTable();
    if (!table)
        return {};
    return {table->table().selection(), table->table().tableSize()};
}

bool SelectionViewModel::isSelectionInsideLimit() const
{
    if (!selection)
        return false;
    const CellSelection last = selection->lastCell();
    return last.columnSelection.value <= selectableLimit.columns.value
        && last.rowSelection.position() <= selectableLimit.rows.value;
}
