#pragma once

// The moves of the selection that keys in the grid and in a cell editor ask for; the window's
// interaction code carries them out.
enum class GridMovement {
    tabCell,
    backtabCell,
    moveUp,
    moveDown,
    moveLeft,
    moveRight,
    // Home and End: the row's first and last cell; with Ctrl, the column's first and last row.
    moveToRowStart,
    moveToRowEnd,
    moveToFirstRow,
    moveToLastRow,
};
