#pragma once

#include "model/Column.h"

#include <string>

class AppActionContext;
class EditableTable;
class TableAction;

// Replaces the cells, heading and alignment of one column; empty contents clear all three.
// An index beyond the table changes nothing.
struct ChangeColumn {
    Index index;
    ColumnContents newValue;

    bool isUndoable() const { return true; }
    void apply(EditableTable& table) const;
    // Puts the column as it was back.
    TableAction inverse(const AppActionContext& context) const;
    // "Replace Column #4"
    std::string undoTitle() const;
    std::string text() const;

    friend bool operator==(const ChangeColumn&, const ChangeColumn&) = default;
};
