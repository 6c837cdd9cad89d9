#pragma once

#include "model/ColumnMetadata.h"
#include "model/Index.h"

#include <string>

class AppActionContext;
class EditableTable;
class TableAction;

// Sets or (with none) removes the heading of one column; a column beyond the table grows the
// table to include it.
struct RenameColumn {
    Index index;
    ColumnHeading columnHeading;

    bool isUndoable() const { return true; }
    void apply(EditableTable& table) const;
    // The column's heading before; for a column beyond the table the whole earlier table.
    TableAction inverse(const AppActionContext& context) const;
    // "Rename Column #3"
    std::string undoTitle() const;
    std::string text() const;

    friend bool operator==(const RenameColumn&, const RenameColumn&) = default;
};
