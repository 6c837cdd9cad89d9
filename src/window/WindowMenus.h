#pragma once

class QMainWindow;
class WindowCommands;
struct WindowActions;

// The window's Edit, Table and View menus over the window's own actions, so that a menu item
// is enabled exactly when its key binding and toolbar button are. They go after the menus the
// document and the application put in the bar (File first, Settings and Help kept last).
void addWindowMenus(QMainWindow& window, const WindowCommands& commands, const WindowActions& windowActions);
