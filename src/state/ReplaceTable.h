#pragma once

#include "model/EditableTable.h"

#include <string>

class AppActionContext;
class TableAction;

// Puts another table, as a whole value with its own version, in the targeted table's place.
// It also undoes every action that changes the table as a whole.
struct ReplaceTable {
    EditableTable table;

    // The action that brings back the context's table as it is now, version included.
    static ReplaceTable restoring(const AppActionContext& context);

    bool isUndoable() const { return true; }
    void apply(EditableTable& target) const { target = table; }
    TableAction inverse(const AppActionContext& context) const;
    // "Replace Table"
    std::string undoTitle() const;
    // "ReplaceTable(table: 3x4 table)": never the cells.
    std::string text() const;

    // By size, cells and column information only.
    friend bool operator==(const ReplaceTable& a, const ReplaceTable& b) { return tableContentsEqual(a.table.table(), b.table.table()); }
};
