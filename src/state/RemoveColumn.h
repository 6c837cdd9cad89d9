#pragma once

#include "model/Index.h"

#include <string>

class AppActionContext;
class EditableTable;
class TableAction;

// Removes one column with its cells, heading and alignment; an index beyond the table
// changes nothing.
struct RemoveColumn {
    Index index;

    bool isUndoable() const { return true; }
    void apply(EditableTable& table) const;
    // Inserts the column back with its cells, heading and alignment. Throws a
    // TableActionInversionError for an index outside the table.
    TableAction inverse(const AppActionContext& context) const;
    // "Remove Column #2"
    std::string undoTitle() const;
    std::string text() const;

    friend bool operator==(const RemoveColumn&, const RemoveColumn&) = default;
};
