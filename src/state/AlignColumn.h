#pragma once

#include "model/ColumnMetadata.h"
#include "model/Index.h"

#include <string>

class AppActionContext;
class EditableTable;
class TableAction;

// Sets the alignment of one column; a column beyond the table grows the table to include it.
struct AlignColumn {
    Index index;
    Alignment alignment = Alignment::unspecified;

    bool isUndoable() const { return true; }
    void apply(EditableTable& table) const;
    // The column's alignment before; for a column beyond the table the whole earlier table,
    // since only that takes back the columns the action adds.
    TableAction inverse(const AppActionContext& context) const;
    // "Align Column #3"
    std::string undoTitle() const;
    std::string text() const;

    friend bool operator==(const AlignColumn&, const AlignColumn&) = default;
};

// The undo title of an alignment by itself ("Align Left", "Center", ...).
std::string alignmentUndoTitle(Alignment alignment);
