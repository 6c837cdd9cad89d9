#pragma once

#include "shell/EditMenuItemTitle.h"

class HeadingEditor;
class TableWindowParts;

// The window's field editors - a cell's, a heading's and a tab's rename editor - as the
// document and the window's commands end them, and as the Edit menu asks after them.
class WindowFieldEditors : public LocatesFieldEditor {
public:
    WindowFieldEditors(TableWindowParts& parts, HeadingEditor& headingEditor);

    // Ends the editing of a cell, heading or tab title, dispatching its change (none for
    // unchanged text). A cell text that does not read beeps and keeps its editor open: false.
    bool commit();
    // Ends the editing of a cell or heading without a change.
    void cancel();
    // A cell or heading editor is open and has the window's focus.
    bool isFieldEditorActive() const override;
    // Ends an open edit, or starts editing the selected cell: the Edit menu's edit item.
    void toggleEditingSelectedCell();

private:
    TableWindowParts& parts_;
    HeadingEditor& headingEditor_;
};
