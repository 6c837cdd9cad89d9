#include "window/WindowFieldEditors.h"

#include "window/CellLineEdit.h"
#include "window/GridView.h"
#include "window/HeadingEditor.h"
#include "window/TabBarController.h"
#include "window/TableWindowParts.h"

WindowFieldEditors::WindowFieldEditors(TableWindowParts& parts, HeadingEditor& headingEditor)
    : parts_(parts), headingEditor_(headingEditor)
{
}

bool WindowFieldEditors::commit()
{
    if (parts_.tabBarController().renameEditor())
        parts_.tabBarController().renameEditor()->clearFocus();
    headingEditor_.commit();
    return parts_.grid().commitEditing();
}

void WindowFieldEditors::cancel()
{
    headingEditor_.cancel();
    parts_.grid().cancelEditing();
}

bool WindowFieldEditors::isFieldEditorActive() const
{
    // The window's focus widget, not the application's: an open menu takes the latter.
    const QWidget* focus = parts_.window().focusWidget();
    if (!focus)
        return false;
    const QWidget* cellEditor = parts_.grid().cellEditor();
    const QWidget* headingEditor = headingEditor_.editor();
    return (cellEditor && focus == cellEditor) || (headingEditor && focus == headingEditor);
}

void WindowFieldEditors::toggleEditingSelectedCell()
{
    if (isFieldEditorActive())
        commit();
    else
        parts_.grid().startEditingSelection();
}
