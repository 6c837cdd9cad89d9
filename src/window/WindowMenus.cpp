#include "window/WindowMenus.h"

#include "shell/EditMenuItemTitle.h"
#include "window/TableWindowParts.h"
#include "window/WindowCommands.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

void addCommands(QMenu& menu, const WindowCommands& commands, std::initializer_list<TableCommand> group)
{
    for (const TableCommand command : group)
        menu.addAction(commands.action(command));
}

} // namespace

void addWindowMenus(QMainWindow& window, const WindowCommands& commands, const WindowActions& windowActions)
{
    QMenuBar* bar = window.menuBar();
    const ClipboardActions& clipboard = commands.clipboard();

    QMenu* edit = bar->addMenu(QObject::tr("&Edit"));
    edit->addActions({clipboard.undo, clipboard.redo});
    edit->addSeparator();
    edit->addActions({clipboard.cut, clipboard.copy, clipboard.paste, clipboard.pasteToReplaceTable});
    edit->addSeparator();
    edit->addAction(clipboard.copyTable);
    QMenu* copyAs = edit->addMenu(QObject::tr("Copy Table As"));
    copyAs->addActions({clipboard.copyTableAsMarkdown, clipboard.copyTableAsTabular, clipboard.copyTableAsHTML,
                        clipboard.copyTableAsLatex, clipboard.copyTableAsJSON});
    edit->addSeparator();
    addCommands(*edit, commands, {TableCommand::clearSelectedCells});
    edit->addAction(windowActions.toggleEditingSelectedCell);
    keepEditMenuItemTitle(*edit, *windowActions.toggleEditingSelectedCell, *windowActions.fieldEditors);

    QMenu* table = bar->addMenu(QObject::tr("&Table"));
    addCommands(*table, commands, {TableCommand::insertRowAbove, TableCommand::insertRowBelow, TableCommand::prependRow,
                                   TableCommand::appendRow});
    table->addSeparator();
    addCommands(*table, commands, {TableCommand::insertColumnBefore, TableCommand::insertColumnAfter,
                                   TableCommand::prependColumn, TableCommand::appendColumn});
    table->addSeparator();
    addCommands(*table, commands, {TableCommand::removeRow, TableCommand::removeColumn, TableCommand::clearSelectedRow,
                                   TableCommand::clearSelectedColumn});
    table->addSeparator();
    addCommands(*table, commands, {TableCommand::alignColumnLeft, TableCommand::alignColumnCenter,
                                   TableCommand::alignColumnRight, TableCommand::removeColumnAlignment});
    table->addSeparator();
    table->addAction(clipboard.resizeTable);
    addCommands(*table, commands, {TableCommand::prune});
    table->addSeparator();
    table->addAction(windowActions.renameTable);

    QMenu* view = bar->addMenu(QObject::tr("&View"));
    view->addActions({windowActions.showRowNumbers, windowActions.hideRowNumbers});
    view->addSeparator();
    view->addActions({windowActions.showNextTab, windowActions.showPreviousTab});
    view->addSeparator();
    view->addActions({windowActions.increaseTextSize, windowActions.decreaseTextSize, windowActions.resetTextSize});
}
