#include "shell/MenuCommands.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <initializer_list>
#include <vector>

MenuCommands::MenuCommands(QMainWindow& window) : QObject(window.menuBar()) {}

MenuCommands* MenuCommands::of(QMainWindow& window)
{
    return window.menuBar()->findChild<MenuCommands*>(QString(), Qt::FindDirectChildrenOnly);
}

void MenuCommands::add(MenuItem item, QAction* action)
{
    if (action)
        actions_[item] = action;
}

QAction* MenuCommands::action(MenuItem item) const
{
    const auto found = actions_.find(item);
    return found == actions_.end() ? nullptr : found->second;
}

namespace {

// An item of a menu, or a submenu of items.
struct Entry {
    Entry(MenuItem item) : item(item) {}
    Entry(QString submenu, std::initializer_list<MenuItem> items) : submenu(std::move(submenu)), items(items) {}

    MenuItem item{};
    QString submenu; // null for an item
    std::vector<MenuItem> items;
};

using Group = std::vector<Entry>;

bool isRegistered(const MenuCommands& commands, const Entry& entry)
{
    if (entry.submenu.isNull())
        return commands.action(entry.item) != nullptr;
    return std::any_of(entry.items.begin(), entry.items.end(), [&](MenuItem item) { return commands.action(item); });
}

bool isRegistered(const MenuCommands& commands, const Group& group)
{
    return std::any_of(group.begin(), group.end(), [&](const Entry& entry) { return isRegistered(commands, entry); });
}

// The registered actions of the entries; a submenu without any is left out.
void addGroup(QMenu& menu, const MenuCommands& commands, const Group& group)
{
    for (const Entry& entry : group) {
        if (!isRegistered(commands, entry))
            continue;
        if (entry.submenu.isNull()) {
            menu.addAction(commands.action(entry.item));
            continue;
        }
        QMenu* submenu = menu.addMenu(entry.submenu);
        for (const MenuItem item : entry.items)
            if (QAction* action = commands.action(item))
                submenu->addAction(action);
    }
}

// The groups that have registered items, a separator between each two; null when none has.
QMenu* addMenu(QMenuBar& bar, const MenuCommands& commands, const QString& title, const std::vector<Group>& groups)
{
    QMenu* menu = nullptr;
    for (const Group& group : groups) {
        if (!isRegistered(commands, group))
            continue;
        if (menu)
            menu->addSeparator();
        else
            menu = bar.addMenu(title);
        addGroup(*menu, commands, group);
    }
    return menu;
}

} // namespace

BuiltMenus buildMenuBar(QMainWindow& window, const MenuCommands& commands)
{
    using enum MenuItem;
    QMenuBar& bar = *window.menuBar();
    BuiltMenus menus;
    menus.file = addMenu(bar, commands, QObject::tr("&File"),
                         {{newDocument, newTableWizard, newFromClipboard, open},
                          {save, saveAs, exportCopy, openInExternalEditor},
                          {close, quit}});
    menus.edit = addMenu(bar, commands, QObject::tr("&Edit"),
                         {{undo, redo},
                          {cut, copy, paste, pasteToReplaceTable},
                          {copyTable, Entry(QObject::tr("Copy Table As"), {copyTableAsMarkdown, copyTableAsTabular, copyTableAsHTML,
                                                              copyTableAsLatex, copyTableAsJSON})},
                          {clearSelectedCells, toggleEditingSelectedCell}});
    menus.table = addMenu(bar, commands, QObject::tr("&Table"),
                          {{insertRowAbove, insertRowBelow, prependRow, appendRow},
                           {insertColumnBefore, insertColumnAfter, prependColumn, appendColumn},
                           {removeRow, removeColumn, clearSelectedRow, clearSelectedColumn},
                           {alignColumnLeft, alignColumnCenter, alignColumnRight, removeColumnAlignment},
                           {resizeTable, prune},
                           {renameTable}});
    menus.view = addMenu(bar, commands, QObject::tr("&View"),
                         {{showRowNumbers, hideRowNumbers},
                          {showNextTab, showPreviousTab},
                          {increaseTextSize, decreaseTextSize, resetTextSize}});
    menus.settings = addMenu(bar, commands, QObject::tr("&Settings"), {{showPreferencesWindow}});
    menus.help = addMenu(bar, commands, QObject::tr("&Help"),
                         {{showKeyboardShortcuts, showOnlineHelp},
                          {showReleaseNotes, showRoadmap, sendFeedback},
                          {showAboutWindow}});
    return menus;
}
