#pragma once

#include "model/TableSize.h"

#include <string>

class AppActionContext;
class EditableTable;
class TableAction;

// Gives the table a new size, dropping or adding rows and columns at the end.
struct ResizeTable {
    TableSize tableSize;

    bool isUndoable() const { return true; }
    void apply(EditableTable& table) const;
    // Brings back the whole earlier table.
    TableAction inverse(const AppActionContext& context) const;
    // "Resize Table", whatever the action holds.
    std::string undoTitle() const;
    std::string text() const;

    friend bool operator==(const ResizeTable&, const ResizeTable&) = default;
};
