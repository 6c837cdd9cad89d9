#pragma once

#include "state/StoreAction.h"

#include <optional>

// Computes a document's next state from the current one. Without a state it answers with the
// initial state. A table-targeting action first makes its table the selected one, so the
// window follows every edit to the table it was aimed at, and is then applied to that table;
// a document action computes the new state itself; anything else leaves the state as it is.
// The actions and the earlier state are never changed.
class DocumentStateReducer {
public:
    // `state` is null before the first state.
    DocumentState reduce(const StoreAction& action, const DocumentState* state) const;
};
