#pragma once

#include "presenters/DisplaysSelection.h"

// The one place where a window's views, controllers, menus and validation read the current
// selection between states. It holds nothing before the first state; readers then behave as
// with no selection and no selectable limit.
class SelectionSource : public DisplaysSelection {
public:
    void display(const SelectionViewModel& viewModel) override { viewModel_ = viewModel; }

    const std::optional<SelectionViewModel>& selectionViewModel() const { return viewModel_; }
    std::optional<Selection> selection() const { return viewModel_ ? viewModel_->selection : std::nullopt; }
    bool hasSelection() const { return selection().has_value(); }
    // The table's size as the bound of the selection; none before the first state.
    std::optional<TableSize> selectableLimit() const
    {
        return viewModel_ ? std::optional(viewModel_->selectableLimit) : std::nullopt;
    }

private:
    std::optional<SelectionViewModel> viewModel_;
};
