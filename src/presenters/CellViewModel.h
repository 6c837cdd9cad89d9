#pragma once

#include "model/CellData.h"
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
