#pragma once

#include "presenters/SelectionPresenter.h"
#include "presenters/TablePresenter.h"
#include "state/DocumentState.h"
#include "state/Store.h"

// The one store subscriber of a window's presenters: each state reaches the table presenter
// first, so the grid shows the new table before the selection highlight moves onto it.
class TablePresenterSequence : public StoreSubscriber<DocumentState> {
public:
    TablePresenterSequence(TablePresenter& tablePresenter, SelectionPresenter& selectionPresenter)
        : tablePresenter_(tablePresenter), selectionPresenter_(selectionPresenter) {}

    void receiveState(const DocumentState& state) override
    {
        tablePresenter_.present(state);
        selectionPresenter_.present(state);
    }

private:
    TablePresenter& tablePresenter_;
    SelectionPresenter& selectionPresenter_;
};
