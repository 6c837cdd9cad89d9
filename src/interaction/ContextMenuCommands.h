#pragma once

#include "interaction/DispatchesTableActions.h"
#include "interaction/HandlesUserInterfaceEvents.h"
#include "presenters/TableViewModelSource.h"

// The items of the row-number menu and of the column header menu, for the row or column that
// was right-clicked. They act on that row or column, not on the selection, and only when it
// is one of the table's: a click on a temporary row or column beyond the table enables only
// the items that add rows or columns at either end. Removing needs one more row or column to
// remain, as the toolbar's Remove does.
enum class RowMenuCommand { copyRow, clearRow, removeRow, insertRowBelow, insertRowAbove, appendRow, prependRow, appendColumn, prependColumn };
enum class ColumnMenuCommand { copyColumn, clearColumn, removeColumn, insertColumnAfter, insertColumnBefore };

class ContextMenuCommands {
public:
    ContextMenuCommands(DispatchesTableActions& dispatcher, const TableViewModelSource& grid)
        : dispatcher_(dispatcher), grid_(grid) {}

    // Not owned; none until the document made it.
    void setEventHandler(HandlesUserInterfaceEvents* handler) { eventHandler_ = handler; }

    bool isEnabled(RowMenuCommand command, Index clickedRow) const;
    void perform(RowMenuCommand command, Index clickedRow);
    bool isEnabled(ColumnMenuCommand command, Index clickedColumn) const;
    void perform(ColumnMenuCommand command, Index clickedColumn);

private:
    const Table* table() const;

    DispatchesTableActions& dispatcher_;
    const TableViewModelSource& grid_;
    HandlesUserInterfaceEvents* eventHandler_ = nullptr;
};
