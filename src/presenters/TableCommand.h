#pragma once

#include "presenters/ActionItem.h"

// The table commands of the document window that menus, toolbar and key bindings share.
// Each has one tag, so a key binding is enabled exactly when its menu item is.
enum class TableCommand {
    appendColumn,
    prependColumn,
    insertColumnBefore,
    insertColumnAfter,
    removeColumn,
    appendRow,
    prependRow,
    insertRowAbove,
    insertRowBelow,
    removeRow,
    removeColumnAlignment,
    alignColumnLeft,
    alignColumnCenter,
    alignColumnRight,
    prune,
    clearSelectedCells,
    clearSelectedRow,
    clearSelectedColumn,
    toggleEditingSelectedCell,
    toggleRowNumbers,
    print,
};

inline constexpr TableCommand allTableCommands[] = {
    TableCommand::appendColumn, TableCommand::prependColumn, TableCommand::insertColumnBefore,
    TableCommand::insertColumnAfter, TableCommand::removeColumn, TableCommand::appendRow,
    TableCommand::prependRow, TableCommand::insertRowAbove, TableCommand::insertRowBelow,
    TableCommand::removeRow, TableCommand::removeColumnAlignment, TableCommand::alignColumnLeft,
    TableCommand::alignColumnCenter, TableCommand::alignColumnRight, TableCommand::prune,
    TableCommand::clearSelectedCells, TableCommand::clearSelectedRow, TableCommand::clearSelectedColumn,
    TableCommand::toggleEditingSelectedCell, TableCommand::toggleRowNumbers, TableCommand::print,
};

// What the command needs: see ActionItem::Requirement.
constexpr ActionItem::Tag tagOf(TableCommand command)
{
    using enum ActionItem::Requirement;
    switch (command) {
    case TableCommand::insertColumnBefore:
    case TableCommand::insertColumnAfter:
    case TableCommand::insertRowBelow:
    case TableCommand::clearSelectedCells:
    case TableCommand::clearSelectedColumn:
        return requiresSelection;
    case TableCommand::removeColumn:
        return requiresSelection | requiresTwoColumns;
    case TableCommand::insertRowAbove:
    case TableCommand::clearSelectedRow:
        return requiresSelection | requiresBodyCells;
    case TableCommand::removeRow:
        return requiresTwoRows | requiresSelection | requiresBodyCells;
    case TableCommand::removeColumnAlignment:
    case TableCommand::alignColumnLeft:
    case TableCommand::alignColumnCenter:
    case TableCommand::alignColumnRight:
        return requiresSelection | requiresAlignableContent;
    default:
        // Editing may start on a temporary cell beyond the table: its commit grows the table.
        return 0;
    }
}

// "appendColumn", "removeRow", ...
const char* commandName(TableCommand command);
