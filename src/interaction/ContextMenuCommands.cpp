#include "interaction/ContextMenuCommands.h"

#include "interaction/TableChange.h"

const Table* ContextMenuCommands::table() const
{
    const TableViewModel* shown = grid_.tableViewModel();
    return shown ? &shown->table() : nullptr;
}

bool ContextMenuCommands::isEnabled(RowMenuCommand command, Index clickedRow) const
{
    const Table* shown = table();
    if (!shown)
        return false;
    const TableSize& size = shown->tableSize();
    switch (command) {
    case RowMenuCommand::appendRow:
    case RowMenuCommand::prependRow:
    case RowMenuCommand::appendColumn:
    case RowMenuCommand::prependColumn: return true;
    case RowMenuCommand::removeRow: return size.containsRow(clickedRow) && size.rows.value >= 2;
    default: return size.containsRow(clickedRow);
    }
}

bool ContextMenuCommands::isEnabled(ColumnMenuCommand command, Index clickedColumn) const
{
    const Table* shown = table();
    if (!shown)
        return false;
    const TableSize& size = shown->tableSize();
    if (command == ColumnMenuCommand::removeColumn)
        return size.containsColumn(clickedColumn) && size.columns.value >= 2;
    return size.containsColumn(clickedColumn);
}

void ContextMenuCommands::perform(RowMenuCommand command, Index clickedRow)
{
    if (!isEnabled(command, clickedRow))
        return;
    auto dispatch = [&](const TableAction& action) { dispatchIfChanging(dispatcher_, grid_, action); };
    switch (command) {
    case RowMenuCommand::copyRow:
        if (eventHandler_)
            eventHandler_->copyRow(clickedRow);
        return;
    case RowMenuCommand::clearRow: dispatch(ChangeRow{clickedRow, RowContents::empty()}); return;
    case RowMenuCommand::removeRow: dispatch(RemoveRow{clickedRow}); return;
    case RowMenuCommand::insertRowBelow: dispatch(InsertRow{InsertionPosition::after(clickedRow), {}}); return;
    case RowMenuCommand::insertRowAbove: dispatch(InsertRow{InsertionPosition::before(clickedRow), {}}); return;
    case RowMenuCommand::appendRow: dispatch(InsertRow{InsertionPosition::end(), {}}); return;
    case RowMenuCommand::prependRow: dispatch(InsertRow{InsertionPosition::before(Index(1)), {}}); return;
    case RowMenuCommand::appendColumn: dispatch(InsertColumn{InsertionPosition::end(), {}}); return;
    case RowMenuCommand::prependColumn: dispatch(InsertColumn{InsertionPosition::before(Index(1)), {}}); return;
    }
}

void ContextMenuCommands::perform(ColumnMenuCommand command, Index clickedColumn)
{
    if (!isEnabled(command, clickedColumn))
        return;
    auto dispatch = [&](const TableAction& action) { dispatchIfChanging(dispatcher_, grid_, action); };
    switch (command) {
    case ColumnMenuCommand::copyColumn:
        if (eventHandler_)
            eventHandler_->copyColumn(clickedColumn);
        return;
    case ColumnMenuCommand::clearColumn: dispatch(ChangeColumn{clickedColumn, ColumnContents::empty()}); return;
    case ColumnMenuCommand::removeColumn: dispatch(RemoveColumn{clickedColumn}); return;
    case ColumnMenuCommand::insertColumnAfter: dispatch(InsertColumn{InsertionPosition::after(clickedColumn), {}}); return;
    case ColumnMenuCommand::insertColumnBefore: dispatch(InsertColumn{InsertionPosition::before(clickedColumn), {}}); return;
    }
}
