#pragma once

class TableCellFontSizeController;
class TableWindowParts;
class WindowFieldEditors;

// The window's commands that act on the window alone: the next and previous tab, renaming the
// table, editing the selected cell or ending an edit, and the text size. Makes them as actions
// of the window (the parts' WindowActions, where the menus find them) and enables them as the
// tabs allow.
class WindowOwnCommands {
public:
    WindowOwnCommands(TableWindowParts& parts, WindowFieldEditors& fieldEditors, TableCellFontSizeController& fontSize);

    void showNextTab();
    void showPreviousTab();
    void startRenamingTable();
    void increaseTextSize();
    void decreaseTextSize();
    void resetTextSize();

    // After the tabs change: the tab commands need two tabs, renaming a selected one.
    void updateEnabled();

private:
    void changeTextSize(double pointSize);

    TableWindowParts& parts_;
    WindowFieldEditors& fieldEditors_;
    TableCellFontSizeController& fontSize_;
};
