#pragma once

#include "model/CellData.h"
#include "model/CellRef.h"
#include "presenters/AlignmentViewModel.h"

// What the grid shows in one cell: the stored value (empty beyond the table), whether the cell
// is selected, whether it lies beyond the table's size, and its column's alignment.
struct CellViewModel {
    CellData cellData;
    bool highlighted = false;
    bool isTemporary = false;
    AlignmentViewModel textAlignment = AlignmentViewModel::left;

    friend bool operator==(const CellViewModel&, const CellViewModel&) = default;
};

// The same for painting, the value read in place rather than copied: a cell of many megabytes
// costs no more than a short one. Valid while the view model it came from lives.
struct ShownCellViewModel {
    CellRef value;
    bool isTemporary = false;
    AlignmentViewModel textAlignment = AlignmentViewModel::left;
};
