#pragma once

#include "presenters/SelectionSource.h"
#include "window/DispatchInterfaceEvents.h"
#include "window/TableMainWindow.h"

#include <QAction>
#include <QMainWindow>

#include <memory>

class AddTablePopup;
class DocumentTabBar;
class QToolButton;
class GridView;
class LocatesFieldEditor;
class NoContentView;
class TabBarController;
class TableCellFontSizeController;

// The window's commands that act on the window alone. Each is a QAction of the window (its
// shortcut works without a menu); the document's menus may show them.
struct WindowActions {
    QAction* showNextTab = nullptr;
    QAction* showPreviousTab = nullptr;
    QAction* renameTable = nullptr;
    QAction* toggleRowNumbers = nullptr;
    // The menu's pair for the row numbers, one of them visible.
    QAction* showRowNumbers = nullptr;
    QAction* hideRowNumbers = nullptr;
    // Titled "End Editing" while an editor is active (as `fieldEditors` tells), when its menu opens.
    QAction* toggleEditingSelectedCell = nullptr;
    const LocatesFieldEditor* fieldEditors = nullptr;
    QAction* increaseTextSize = nullptr;
    QAction* decreaseTextSize = nullptr;
    QAction* resetTextSize = nullptr;
};

// The widgets and helpers of one document window, made when the window loads: the tab strip
// above the grid, the empty-state view over both, the dispatcher and the selection source.
// The controller owns them; they live and die together.
class TableWindowParts {
public:
    explicit TableWindowParts(TableCellFontSizeController& fontSize);
    ~TableWindowParts();

    TableMainWindow& window() const { return *window_; }
    DispatchInterfaceEvents& dispatcher() { return dispatcher_; }
    SelectionSource& selectionSource() { return selectionSource_; }
    DocumentTabBar& tabBar() const { return *tabBar_; }
    // The strip: the tabs and the add-tab button; hidden for documents that are not sequences.
    QWidget& tabStrip() const { return *tabStrip_; }
    QToolButton& addTabButton() const { return *addTabButton_; }
    AddTablePopup& addTablePopup() const { return *addTablePopup_; }
    TabBarController& tabBarController() const { return *tabBarController_; }
    GridView& grid() const { return *grid_; }
    NoContentView& noContentView() const { return *noContentView_; }
    QWidget& content() const { return *content_; }
    WindowActions& actions() { return actions_; }

private:
    DispatchInterfaceEvents dispatcher_;
    SelectionSource selectionSource_;
    std::unique_ptr<TableMainWindow> window_;
    QWidget* content_ = nullptr;
    QWidget* tabStrip_ = nullptr;
    DocumentTabBar* tabBar_ = nullptr;
    QToolButton* addTabButton_ = nullptr;
    AddTablePopup* addTablePopup_ = nullptr;
    GridView* grid_ = nullptr;
    NoContentView* noContentView_ = nullptr;
    TabBarController* tabBarController_ = nullptr;
    WindowActions actions_;
};
