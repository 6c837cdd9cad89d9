#include "shell/EditMenuItemTitle.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

QString editMenuItemTitle(bool fieldEditorActive)
{
    return fieldEditorActive ? QCoreApplication::translate("EditMenu", "End Editing", "Menu item title to end editing a cell")
                             : QCoreApplication::translate("EditMenu", "Edit Selected Cell",
                                                           "Menu item title to start editing the selected cell");
}

QString undoMenuItemTitle(UndoDirection direction, const std::string& actionName)
{
    const bool undo = direction == UndoDirection::undo;
    if (actionName.empty())
        return undo ? QCoreApplication::translate("EditMenu", "Undo") : QCoreApplication::translate("EditMenu", "Redo");
    const QString name = QString::fromStdString(actionName);
    return undo ? QCoreApplication::translate("EditMenu", "Undo %1").arg(name)
                : QCoreApplication::translate("EditMenu", "Redo %1").arg(name);
}

void keepEditMenuItemTitle(QMenu& menu, QAction& item, const LocatesFieldEditor& editors)
{
    QObject::connect(&menu, &QMenu::aboutToShow, &item,
                     [&item, &editors] { item.setText(editMenuItemTitle(editors.isFieldEditorActive())); });
}
