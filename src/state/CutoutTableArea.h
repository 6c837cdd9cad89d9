#pragma once

#include "model/Area.h"

#include <string>

class AppActionContext;
class EditableTable;
class TableAction;

// Keeps only the cells of an area, which becomes the whole table; an area reaching beyond
// the table changes nothing.
struct CutoutTableArea {
    Area area;

    bool isUndoable() const { return true; }
    void apply(EditableTable& table) const;
    // Brings back the whole earlier table.
    TableAction inverse(const AppActionContext& context) const;
    // "Cutout Table Area", whatever the action holds.
    std::string undoTitle() const;
    std::string text() const;

    friend bool operator==(const CutoutTableArea&, const CutoutTableArea&) = default;
};
