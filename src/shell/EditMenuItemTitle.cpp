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

void keepEditMenuItemTitle(QMenu& menu, QAction& item, const LocatesFieldEditor& editors)
{
    QObject::connect(&menu, &QMenu::aboutToShow, &item,
                     [&item, &editors] { item.setText(editMenuItemTitle(editors.isFieldEditorActive())); });
}
