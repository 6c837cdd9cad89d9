#pragma once

#include "model/Version.h"
#include "presenters/DisplaysTable.h"
#include "state/Store.h"

#include <optional>

struct DocumentState;

// Turns every state into the selected table's view model and the changes since the view
// model it showed last, and hands both to its view. The first state, every state after one
// without a table, and a table other than the one shown last (another tab, or a table that
// replaced it) reload the whole grid: two tables that share no storage could only be compared
// cell by cell. A window's table presenter subscribes before its selection presenter, so the
// grid shows the new table before the selection highlight moves onto it.
class TablePresenter : public StoreSubscriber<DocumentState> {
public:
    // `defaultAlignment` aligns text columns of unspecified alignment: right under a
    // right-to-left layout, else left.
    explicit TablePresenter(DisplaysTable& view, AlignmentViewModel defaultAlignment = AlignmentViewModel::left)
        : view_(view), defaultAlignment_(defaultAlignment) {}

    void present(const DocumentState& state);
    void receiveState(const DocumentState& state) override { present(state); }

    // The view model shown last; empty before the first state.
    const TableContentViewModel& shown() const { return shown_; }

private:
    DisplaysTable& view_;
    AlignmentViewModel defaultAlignment_;
    TableContentViewModel shown_ = TableContentViewModel::empty();
    std::optional<Version::Identifier> shownIdentifier_;
};
