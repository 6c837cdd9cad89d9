#pragma once

#include "model/Table.h"

#include <optional>
#include <string>

class AppActionContext;
class EditableTable;
class TableAction;

// Pastes the cells of another table so that its first cell lands at the coordinates; the
// replacement headings, when given, become the headings of the columns pasted into.
struct InsertTableContents {
    Table table;
    Coordinates coordinates;
    std::optional<Row> replacementHeadings;

    bool isUndoable() const { return true; }
    void apply(EditableTable& target) const;
    // Brings back the whole earlier table.
    TableAction inverse(const AppActionContext& context) const;
    // "Insert Table Contents", whatever the action holds.
    std::string undoTitle() const;
    std::string text() const;

    // The pasted tables compare by contents only, not caption, selection or metadata.
    friend bool operator==(const InsertTableContents& a, const InsertTableContents& b)
    {
        return a.coordinates == b.coordinates && a.replacementHeadings == b.replacementHeadings
            && tableContentsEqual(a.table, b.table);
    }
};
