#pragma once

#include "presenters/DisplaysSelection.h"
#include "state/Store.h"

struct DocumentState;

// Hands the selection view model of every state to its view. It keeps nothing between states.
class SelectionPresenter : public StoreSubscriber<DocumentState> {
public:
    explicit SelectionPresenter(DisplaysSelection& view) : view_(view) {}

    void present(const DocumentState& state) { view_.display(SelectionViewModel::of(state)); }
    void receiveState(const DocumentState& state) override { present(state); }

private:
    DisplaysSelection& view_;
};
