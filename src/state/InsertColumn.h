#pragma once

#include "model/Column.h"
#include "state/InsertionPosition.h"

#include <string>

class AppActionContext;
class EditableTable;
class TableAction;

// Inserts one column, filled or empty, at a position.
struct InsertColumn {
    InsertionPosition position = InsertionPosition::end();
    ColumnContents contents;

    bool isUndoable() const { return true; }
    void apply(EditableTable& table) const;
    // Removes the inserted column again.
    TableAction inverse(const AppActionContext& context) const;
    // "Insert Column Before #2", "Insert Column At End"
    std::string undoTitle() const;
    std::string text() const;

    friend bool operator==(const InsertColumn&, const InsertColumn&) = default;
};
