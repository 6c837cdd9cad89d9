#pragma once

#include "model/Index.h"

#include <string>

class AppActionContext;
class EditableTable;
class TableAction;

// Removes one row; an index beyond the table changes nothing.
struct RemoveRow {
    Index index;

    bool isUndoable() const { return true; }
    void apply(EditableTable& table) const;
    // Inserts the row back with its cells. Throws a TableActionInversionError for an
    // index outside the table.
    TableAction inverse(const AppActionContext& context) const;
    // "Remove Row #2"
    std::string undoTitle() const;
    std::string text() const;

    friend bool operator==(const RemoveRow&, const RemoveRow&) = default;
};
