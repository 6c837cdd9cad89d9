#pragma once

#include "presenters/TableContentViewModel.h"

// The view model a window's grid shows, kept between states for the readers that are not
// handed it (validation, editing). Empty before the first state and while no table is shown.
class TableViewModelSource {
public:
    void show(TableContentViewModel viewModel) { viewModel_ = std::move(viewModel); }
    const TableContentViewModel& contentViewModel() const { return viewModel_; }
    const TableViewModel* tableViewModel() const { return viewModel_.tableViewModel(); }

private:
    TableContentViewModel viewModel_ = TableContentViewModel::empty();
};
