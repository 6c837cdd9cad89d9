#pragma once

#include "model/Row.h"
#include "state/InsertionPosition.h"

#include <string>

class AppActionContext;
class EditableTable;
class TableAction;

// Inserts one row, filled or empty, at a position.
struct InsertRow {
    InsertionPosition position = InsertionPosition::end();
    RowContents contents;

    bool isUndoable() const { return true; }
    void apply(EditableTable& table) const;
    // Removes the inserted row again.
    TableAction inverse(const AppActionContext& context) const;
    // "Insert Row After #2", "Insert Row At End"
    std::string undoTitle() const;
    std::string text() const;

    friend bool operator==(const InsertRow&, const InsertRow&) = default;
};
