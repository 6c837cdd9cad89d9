#pragma once

#include "model/CellSelection.h"

#include <optional>
#include <string>

class AppActionContext;
class EditableTable;
class TableAction;

// Makes one cell (perhaps a column's heading cell) the table's only selected cell, or selects
// nothing. Selection changes are never put on the undo stack, and they are not revisions.
class SelectionAction {
public:
    static SelectionAction selectCell(CellSelection cell) { return SelectionAction(cell); }
    static SelectionAction deselectCells() { return SelectionAction(std::nullopt); }

    // The cell of `selectCell`; none for `deselectCells`.
    const std::optional<CellSelection>& cell() const { return cell_; }

    bool isUndoable() const { return false; }
    void apply(EditableTable& table) const;
    // Selects the context's first selected cell again, or nothing.
    TableAction inverse(const AppActionContext& context) const;
    std::string undoTitle() const;
    // "selectCell(Selection(2, 5))" or "deselectCells"
    std::string text() const;

    friend bool operator==(const SelectionAction&, const SelectionAction&) = default;

private:
    explicit SelectionAction(std::optional<CellSelection> cell) : cell_(cell) {}
    std::optional<CellSelection> cell_;
};
