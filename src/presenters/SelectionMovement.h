#pragma once

#include "model/Direction.h"
#include "presenters/SelectionSource.h"

// The two settings that shape keyboard movement.
struct NavigationSettings {
    bool autoGrowTable = true;  // arrows and Tab may step past the table's last row and column
    bool forceTabToWrap = false; // Tab and Shift-Tab stay inside the table and wrap, even when growing
};

// How far a step may go: none (unbounded) while the table may grow, else the table's size.
// Only wrapping steps read forceTabToWrap.
std::optional<TableSize> movementLimit(const SelectionSource& source, NavigationSettings settings, bool wrapping);

// The cell one step from the selection's origin, or, with nothing selected, the cell a jump
// toward the opposite direction selects; none when nothing is to be selected.
std::optional<CellSelection> movedSelection(const SelectionSource& source, Direction direction, bool wrapping,
                                            NavigationSettings settings);

// The first or last body cell of the origin's row or column (column 1 and row 1 without a
// selection); down and right need a selectable cell to jump to.
std::optional<CellSelection> jumpTarget(const SelectionSource& source, Direction direction);
