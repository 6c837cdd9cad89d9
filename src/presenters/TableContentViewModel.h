#pragma once

#include "presenters/TableViewModel.h"

#include <memory>

// What the grid is given for one state: the view model of the selected table, or nothing
// when the document has no table. The view model is shared, never copied, and never changes,
// so a grid may keep it as its snapshot for as long as it likes.
class TableContentViewModel {
public:
    static TableContentViewModel empty() { return TableContentViewModel(nullptr); }
    static TableContentViewModel table(std::shared_ptr<const TableViewModel> viewModel)
    {
        return TableContentViewModel(std::move(viewModel));
    }

    bool isEmpty() const { return !viewModel_; }
    // The table's view model; null for an empty one.
    const TableViewModel* tableViewModel() const { return viewModel_.get(); }
    const std::shared_ptr<const TableViewModel>& shared() const { return viewModel_; }

private:
    explicit TableContentViewModel(std::shared_ptr<const TableViewModel> viewModel) : viewModel_(std::move(viewModel)) {}
    std::shared_ptr<const TableViewModel> viewModel_;
};
