#pragma once

#include "model/TableSelections.h"
#include "model/TableSize.h"

struct DocumentState;

// A window's selection between states: the selected table's selection (none when no cell is
// selected) and the limit within which cells can be selected.
//
// The limit is the table's size, so a table without rows still bounds its selection: only
// its heading cells are selectable then. Without a table the limit is one cell.
struct SelectionViewModel {
    std::optional<Selection> selection;
    TableSize selectableLimit = TableSize::single();

    static SelectionViewModel of(const DocumentState& state);

    // The last selectable cell; none when the limit has no row or no column.
    std::optional<Coordinates> lastSelectableCell() const { return selectableLimit.lastCell(); }
    // Whether the selection's far corner lies within the limit (the heading row lies within
    // any limit with a column).
    bool isSelectionInsideLimit() const;

    friend bool operator==(const SelectionViewModel&, const SelectionViewModel&) = default;
};
