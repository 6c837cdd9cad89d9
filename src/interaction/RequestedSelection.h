#pragma once

#include "state/DocumentStore.h"

#include <cstdint>
#include <optional>

// The table and cell an open command asks to select, as its query gave them: the table's
// 0-based position, a 1-based column and row.
struct RequestedSelection {
    std::optional<std::int64_t> tableIndex;
    std::optional<std::int64_t> column;
    std::optional<std::int64_t> row;
};

// The one action that applies the request to a document, or none: a table alone selects that
// table; a column or row selects a cell of the table asked for (the first table when none is
// named), not the heading row, with column and row below 1 taken as 1 and beyond the table's
// last one taken as the last one - so no request makes the grid larger than the table. A
// table without rows selects its column's heading cell; a table without columns, or a
// position that names no table of a sequence, selects nothing (a single table is the table
// at any position).
std::optional<StoreAction> requestedSelectionAction(const DocumentState& state, const RequestedSelection& request);

// Dispatches that action, if any, to the document's store.
void applyRequestedSelection(DocumentStore& store, const RequestedSelection& request);
