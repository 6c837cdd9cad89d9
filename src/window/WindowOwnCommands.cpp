#include "window/WindowOwnCommands.h"

#include "shell/EditMenuItemTitle.h"
#include "window/Beep.h"
#include "window/DocumentTabBar.h"
#include "window/GridModel.h"
#include "window/GridView.h"
#include "window/TabBarController.h"
#include "window/TableCellFontSizeController.h"
#include "window/TableWindowParts.h"
#include "window/WindowAction.h"
#include "window/WindowFieldEditors.h"

WindowOwnCommands::WindowOwnCommands(TableWindowParts& parts, WindowFieldEditors& fieldEditors,
                                     TableCellFontSizeController& fontSize)
    : parts_(parts), fieldEditors_(fieldEditors), fontSize_(fontSize)
{
    QMainWindow& window = parts_.window();
    WindowActions& actions = parts_.actions();
    actions.showNextTab = addWindowAction(window, QObject::tr("Show Next Tab"), {QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
                                    [this] { showNextTab(); });
    actions.showPreviousTab = addWindowAction(window, QObject::tr("Show Previous Tab"),
                                        {QKeySequence(Qt::CTRL | Qt::Key_PageUp)}, [this] { showPreviousTab(); });
    actions.renameTable = addWindowAction(window, QObject::tr("Rename Table"), {}, [this] { startRenamingTable(); });
    actions.toggleEditingSelectedCell = addWindowAction(window, editMenuItemTitle(false), {},
                                                        [this] { fieldEditors_.toggleEditingSelectedCell(); });
    actions.fieldEditors = &fieldEditors_;
    actions.increaseTextSize = addWindowAction(window, QObject::tr("Bigger"),
                                         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                                         [this] { increaseTextSize(); });
    actions.decreaseTextSize = addWindowAction(window, QObject::tr("Smaller"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                                         [this] { decreaseTextSize(); });
    actions.resetTextSize = addWindowAction(window, QObject::tr("Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
                                      [this] { resetTextSize(); });
    updateEnabled();
}

void WindowOwnCommands::updateEnabled()
{
    WindowActions& actions = parts_.actions();
    const bool severalTabs = parts_.tabBarController().tabCount() >= 2 && !parts_.tabBar().isHidden();
    actions.showNextTab->setEnabled(severalTabs);
    actions.showPreviousTab->setEnabled(severalTabs);
    actions.renameTable->setEnabled(!parts_.tabBar().isHidden() && parts_.tabBarController().selectedIndex());
    // A window without a table has no cell to edit and no rows to number.
    const bool showsTable = parts_.grid().gridModel().viewModel() != nullptr;
    for (QAction* tableItem : {actions.toggleEditingSelectedCell, actions.toggleRowNumbers, actions.showRowNumbers,
                               actions.hideRowNumbers})
        if (tableItem)
            tableItem->setEnabled(showsTable);
}

void WindowOwnCommands::showNextTab() { parts_.tabBarController().showNextTab(); }

void WindowOwnCommands::showPreviousTab() { parts_.tabBarController().showPreviousTab(); }

void WindowOwnCommands::startRenamingTable()
{
    if (fieldEditors_.commit())
        parts_.tabBarController().startRenamingSelectedTab();
}

void WindowOwnCommands::increaseTextSize() { changeTextSize(fontSize_.pointSize() + TableCellFontSizeController::sizeStep); }
void WindowOwnCommands::decreaseTextSize() { changeTextSize(fontSize_.pointSize() - TableCellFontSizeController::sizeStep); }
void WindowOwnCommands::resetTextSize() { changeTextSize(TableCellFontSizeController::defaultPointSize()); }

void WindowOwnCommands::changeTextSize(double pointSize)
{
    if (!fieldEditors_.commit())
        return;
    if (!fontSize_.setPointSize(pointSize))
        beep();
}
