#pragma once

#include "presenters/DisplaysTable.h"

struct DocumentState;

// Turns every state into the selected table's view model and the changes since the view
// model it showed last, and hands both to its view. The first state, and every state after
// one without a table, reloads the whole grid.
class TablePresenter {
public:
    // `defaultAlignment` aligns text columns of unspecified alignment: right under a
    // right-to-left layout, else left.
    explicit TablePresenter(DisplaysTable& view, AlignmentViewModel defaultAlignment = AlignmentViewModel::left)
        : view_(view), defaultAlignment_(defaultAlignment) {}

    void present(const DocumentState& state);

    // The view model shown last; empty before the first state.
    const TableContentViewModel& shown() const { return shown_; }

private:
    DisplaysTable& view_;
    AlignmentViewModel defaultAlignment_;
    TableContentViewModel shown_ = TableContentViewModel::empty();
};
