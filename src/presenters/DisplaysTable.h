#pragma once

#include "presenters/TableContentChanges.h"
#include "presenters/TableContentViewModel.h"

// The view side of the table presenter: the window, which shows the no-content view for an
// empty view model and otherwise hands the view model and its changes to the grid.
class DisplaysTable {
public:
    virtual ~DisplaysTable() = default;
    virtual void display(const TableContentViewModel& viewModel, const TableContentChanges& changes) = 0;
};
