#pragma once

#include "model/CellData.h"
#include "model/Coordinates.h"

#include <string>

class AppActionContext;
class EditableTable;
class TableAction;

// Stores a value in one cell; a cell beyond the table grows the table to include it.
struct ChangeCell {
    Coordinates coordinates;
    CellData newValue;

    bool isUndoable() const { return true; }
    void apply(EditableTable& table) const;
    // The cell's value before; for a cell beyond the table the whole earlier table, since only
    // that takes back the rows and columns the action adds.
    TableAction inverse(const AppActionContext& context) const;
    // "Change Cell", whatever the cell.
    std::string undoTitle() const;
    std::string text() const;

    friend bool operator==(const ChangeCell&, const ChangeCell&) = default;
};
