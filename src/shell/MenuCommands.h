#pragma once

#include <QObject>

#include <map>

class QAction;
class QMainWindow;
class QMenu;

// Every item a window's menu bar can hold, named by what it does. Each layer registers its own
// actions under these names; buildMenuBar places them.
enum class MenuItem {
    // File
    newDocument, newTableWizard, newFromClipboard, open, save, saveAs, exportCopy, openInExternalEditor, close, quit,
    // Edit
    undo, redo, cut, copy, paste, pasteToReplaceTable, copyTable, copyTableAsMarkdown, copyTableAsTabular,
    copyTableAsHTML, copyTableAsLatex, copyTableAsJSON, clearSelectedCells, toggleEditingSelectedCell,
    // Table
    insertRowAbove, insertRowBelow, prependRow, appendRow, insertColumnBefore, insertColumnAfter, prependColumn,
    appendColumn, removeRow, removeColumn, clearSelectedRow, clearSelectedColumn, alignColumnLeft, alignColumnCenter,
    alignColumnRight, removeColumnAlignment, resizeTable, prune, renameTable,
    // View
    showRowNumbers, hideRowNumbers, showNextTab, showPreviousTab, increaseTextSize, decreaseTextSize, resetTextSize,
    // Settings
    showPreferencesWindow,
    // Help
    showKeyboardShortcuts, showOnlineHelp, showReleaseNotes, showRoadmap, sendFeedback, showAboutWindow,
};

// The actions a window's menus are built from, each under its item. It belongs to the window's
// menu bar, so actions it owns go with the bar. Main thread only.
class MenuCommands : public QObject {
    Q_OBJECT
public:
    explicit MenuCommands(QMainWindow& window);

    // The window's registry, or null for a window that builds no menus from one.
    static MenuCommands* of(QMainWindow& window);

    // Not owned, unless made with the registry as its parent. A second action under the same
    // item replaces the first; a null one is left out.
    void add(MenuItem item, QAction* action);
    // Null when nothing was registered under the item.
    QAction* action(MenuItem item) const;

private:
    std::map<MenuItem, QAction*> actions_;
};

// The menus buildMenuBar made; null for a menu left out.
struct BuiltMenus {
    QMenu* file = nullptr;
    QMenu* edit = nullptr;
    QMenu* table = nullptr;
    QMenu* view = nullptr;
    QMenu* settings = nullptr;
    QMenu* help = nullptr;
};

// Builds the window's menu bar from what its layers registered: File, Edit, Table, View,
// Settings and Help in this order, each with its items in their fixed order and groups; a menu
// none of whose items was registered is left out. Once per window, when everything is
// registered.
BuiltMenus buildMenuBar(QMainWindow& window, const MenuCommands& commands);
