#pragma once

#include "model/CellSelection.h"

// The window commands that need the document's whole table, the clipboard or a dialog. The
// document's event handler carries them out; the window's views reach it through a forwarder.
// Main thread only.
class HandlesUserInterfaceEvents {
public:
    virtual ~HandlesUserInterfaceEvents() = default;

    virtual void openFileWithDefaultEditor() = 0;
    virtual void copyColumn(Index column) = 0;
    virtual void copyRow(Index row) = 0;
    // The one cell, whatever else is selected.
    virtual void copySelection(const CellSelection& cell) = 0;
    // In the format of the "CopyTableDefaultType" setting.
    virtual void copyTable() = 0;
    virtual void copyTableAsLatex() = 0;
    virtual void copyTableAsMarkdown() = 0;
    virtual void copyTableAsTabular() = 0;
    virtual void copyTableAsHTML() = 0;
    virtual void copyTableAsJSON() = 0;
    virtual void pasteToReplaceTable() = 0;
    // Pastes into the block whose first cell is `cell`, or renames its column for a heading cell.
    virtual void paste(const CellSelection& cell) = 0;
    virtual void resizeTable() = 0;
    virtual void prune() = 0;
};
