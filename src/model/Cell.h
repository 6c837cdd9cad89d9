#pragma once

#include "model/CellData.h"

// One cell's value and whether it is part of the selection.
struct Cell {
    CellData cellData;
    bool selected = false;

    void select() { selected = true; }
    void deselect() { selected = false; }
    friend bool operator==(const Cell&, const Cell&) = default;
    // "'abc'✓" or "42i"
    std::string debugText() const { return cellData.debugText() + (selected ? "\u2713" : ""); }
};
