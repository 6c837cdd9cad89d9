#pragma once

#include "shell/ShowsRowNumbers.h"

class GridView;
class QAction;
class QMainWindow;
class RowNumbersMenuToggle;

// The window's row-number column: whether the grid shows its row header, the window's
// checkable "Row Numbers" action, and the menus' Show and Hide Row Numbers pair that follows
// its signal. Made hidden when the window loads; the actions are children of the window, so it
// must outlive the window.
class RowNumberColumn : public ShowsRowNumbers {
public:
    RowNumberColumn(QMainWindow& window, GridView& grid);
    ~RowNumberColumn() override;

    RowNumberColumn(const RowNumberColumn&) = delete;
    RowNumberColumn& operator=(const RowNumberColumn&) = delete;

    bool showRowNumbers() const override { return shown_; }
    // Shows or hides the column and tells the action and the signal's receivers, changed or not.
    void setShowRowNumbers(bool show) override;
    void toggle() { setShowRowNumbers(!shown_); }

    QAction* toggleAction() const { return toggleAction_; }
    RowNumbersMenuToggle* menuToggle() const { return menuToggle_; }

private:
    GridView& grid_;
    QAction* toggleAction_;
    RowNumbersMenuToggle* menuToggle_;
    bool shown_ = false;
};
