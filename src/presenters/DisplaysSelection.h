#pragma once

#include "presenters/SelectionViewModel.h"

// The view side of the selection presenter: the window, which keeps the view model in its
// selection source and moves the selection highlight.
class DisplaysSelection {
public:
    virtual ~DisplaysSelection() = default;
    virtual void display(const SelectionViewModel& viewModel) = 0;
};
