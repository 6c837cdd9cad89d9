#pragma once

#include "presenters/TableContentViewModel.h"
#include "window/GridMovement.h"

#include <functional>
#include <memory>

class GridContextMenus;
class GridView;
class HeadingEditor;
class HandlesUserInterfaceEvents;
class NoticeStrip;
class QAction;
class QToolBar;
class SelectionOverlay;
class TableWindowParts;
class WindowCommands;

// What turns a user's gestures in a window into the document's actions, and the views that
// follow the document's state besides the grid: the table commands with their key bindings,
// the grid's signals (cell presses, moves, heading edits, the menu key), the toolbar, the
// context menus, the selection outline and the notice strip. Made by the window controller
// when its window loads, after the row-number column, whose toggle the toolbar shows.
class WindowInteraction {
public:
    // `focusTable` ends the editing of a cell or heading and gives the grid the keyboard; false
    // when the edit stays open.
    WindowInteraction(TableWindowParts& parts, QAction* toggleRowNumbers, std::function<bool()> focusTable);
    ~WindowInteraction();

    void setEventHandler(HandlesUserInterfaceEvents* handler);

    // The controller hands on every view model before the grid shows it, and tells of every
    // selection after the selection source has it.
    void display(const TableContentViewModel& viewModel);
    void selectionChanged();

    // Moves the selection as a key asks, never beyond a table that may not grow.
    void move(GridMovement movement);

    WindowCommands& commands() const { return *commands_; }
    GridContextMenus& contextMenus() const { return *contextMenus_; }
    SelectionOverlay& selectionOverlay() const { return *selectionOverlay_; }
    NoticeStrip& noticeStrip() const { return *noticeStrip_; }
    HeadingEditor& headingEditor() const { return *headingEditor_; }
    QToolBar& toolbar() const { return *toolbar_; }

private:
    GridView& grid_;
    std::unique_ptr<WindowCommands> commands_;
    GridContextMenus* contextMenus_;
    SelectionOverlay* selectionOverlay_;
    NoticeStrip* noticeStrip_;
    HeadingEditor* headingEditor_;
    QToolBar* toolbar_;
};
