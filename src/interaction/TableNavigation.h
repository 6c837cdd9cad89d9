#pragma once

#include "presenters/SelectionMovement.h"

// The keys and commands that move the selection.
enum class NavigationCommand {
    tabCell,       // right, wrapping to the next row
    backtabCell,   // left, wrapping to the previous row
    moveUp,
    moveDown,      // also Return
    moveLeft,
    moveRight,
    moveToBeginningOfLine,     // column 1 of the row
    moveToEndOfLine,           // last column of the row
    moveToBeginningOfDocument, // row 1 of the column
    moveToEndOfDocument,       // last row of the column
};

// The cell a navigation command selects, or none when it selects nothing. Steps follow
// movedSelection and jumps jumpTarget; besides, whenever the table may not grow (auto-grow
// off, or a wrapping step while Tab is forced to wrap), a cell outside the table is never
// selected - also not by the first key pressed with nothing selected, nor by a jump in a
// table without rows. A selection left beyond the table while it could grow may step on.
std::optional<CellSelection> navigationTarget(const SelectionSource& source, NavigationCommand command,
                                              NavigationSettings settings);

// Whether the cell lies inside a table of the size; the heading row does for a column inside.
bool isInside(const CellSelection& cell, const TableSize& size);
