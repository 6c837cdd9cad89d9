#pragma once

class LocatesFieldEditor;
class MenuCommands;
class QMenu;
class QMainWindow;
class WindowCommands;
struct WindowActions;

// Registers the window's own actions for its Edit, Table and View menus, so that a menu item is
// enabled exactly when its key binding and toolbar button are.
void registerWindowCommands(MenuCommands& registry, const WindowCommands& commands, const WindowActions& windowActions);

// Retitles the Edit menu's item that starts or ends editing the selected cell each time the
// menu opens.
void keepEditingItemTitle(QMenu& edit, const WindowActions& windowActions);
