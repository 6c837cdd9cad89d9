#pragma once

#include <QString>

#include <string>

class QAction;
class QMenu;

// Whether a window's cell or heading editor is open and has the window's keyboard focus (an
// editor that exists without the focus is not editing).
class LocatesFieldEditor {
public:
    virtual ~LocatesFieldEditor() = default;
    virtual bool isFieldEditorActive() const = 0;
};

// The Edit menu item that starts editing the selected cell also ends an edit in progress:
// "End Editing" while an editor is active, "Edit Selected Cell" otherwise.
QString editMenuItemTitle(bool fieldEditorActive);

// The Undo and Redo items name the step they take: "Undo Paste", "Redo Replace Table"; just
// "Undo" and "Redo" for a step without a name or with nothing to take.
enum class UndoDirection { undo, redo };
QString undoMenuItemTitle(UndoDirection direction, const std::string& actionName);

// Retitles `item` each time `menu` is about to show. `editors` must outlive the menu.
void keepEditMenuItemTitle(QMenu& menu, QAction& item, const LocatesFieldEditor& editors);
