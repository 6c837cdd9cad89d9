#pragma once

#include "model/Padding.h"

#include <string>

class AppActionContext;
class EditableTable;
class TableAction;

// Adds empty rows above and below and empty columns before and after the contents.
struct PadTableContents {
    Padding padding;

    bool isUndoable() const { return true; }
    void apply(EditableTable& table) const;
    // Brings back the whole earlier table.
    TableAction inverse(const AppActionContext& context) const;
    // "Pad Table Contents", whatever the action holds.
    std::string undoTitle() const;
    std::string text() const;

    friend bool operator==(const PadTableContents&, const PadTableContents&) = default;
};
