#pragma once

#include "model/Row.h"

#include <string>

class AppActionContext;
class EditableTable;
class TableAction;

// Replaces the cells of one row; empty contents clear them. An index beyond the table
// changes nothing.
struct ChangeRow {
    Index index;
    RowContents newValue;

    bool isUndoable() const { return true; }
    void apply(EditableTable& table) const;
    // Puts the row as it was back.
    TableAction inverse(const AppActionContext& context) const;
    // "Replace Row #2"
    std::string undoTitle() const;
    std::string text() const;

    friend bool operator==(const ChangeRow&, const ChangeRow&) = default;
};
