#pragma once

#include "presenters/TableContentChanges.h"
#include "presenters/TableViewModel.h"

// The changes that take the grid from one view model to the next. No view model on either
// side reloads the whole grid, and so do columns added or removed and more changed cells than
// a reload costs. Row insertions and removals of the table become grid row changes, and the
// temporary rows below the table follow the visible row counts exactly, so every range stays
// inside the grid it applies to. The columns with cells in the inserted or removed rows follow
// the row changes.
TableContentChanges contentChanges(const TableViewModel* before, const TableViewModel* after);

// Above this many changed cells the grid is reloaded instead.
inline constexpr std::size_t maxCellChanges = 4096;
