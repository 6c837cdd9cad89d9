#pragma once

class QAction;
class QMainWindow;
class QToolBar;
class WindowCommands;

// The document window's toolbar, left to right: row numbers; the add-column group (before,
// after, at the end); remove column; a fixed space; the add-row group (above, below, at the
// bottom); remove row; a flexible space; the alignment group (left, center, right, none);
// prune. Its buttons are the window's own actions, so they are enabled by the same rule as
// the menus and key bindings, and show the action's short label with its full title as tooltip.
QToolBar* makeWindowToolbar(QMainWindow& window, const WindowCommands& commands, QAction* toggleRowNumbers);
