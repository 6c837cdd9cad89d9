#pragma once

#include "interaction/DispatchesTableActions.h"
#include "presenters/TableViewModelSource.h"
#include "state/TableAction.h"

// Whether applying the action would change the table, so that a command that would change
// nothing dispatches nothing and leaves no empty undo step. Selection changes always count.
//
// Cost: insertions, pastes and replacements are taken to change the table without a look;
// removals, resizing and cutting out compare sizes; the other edits are applied to a copy,
// which shares the cell storage, and compared with the table by their changed storage chunks
// (the changed column for a cleared column, a row of cells for a cleared row, one cell for a
// cell), never by the whole table.
bool changesTable(const Table& table, const TableAction& action);

// Dispatches the action unless the grid shows no table or the action would change nothing in
// the table it shows.
void dispatchIfChanging(DispatchesTableActions& dispatcher, const TableViewModelSource& grid, const TableAction& action);
