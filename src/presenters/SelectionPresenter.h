#pragma once

#include "presenters/DisplaysSelection.h"

struct DocumentState;

// Hands the selection view model of every state to its view. It keeps nothing between states.
class SelectionPresenter {
public:
    explicit SelectionPresenter(DisplaysSelection& view) : view_(view) {}

    void present(const DocumentState& state) { view_.display(SelectionViewModel::of(state)); }

private:
    DisplaysSelection& view_;
};
