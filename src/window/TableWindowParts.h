#pragma once

#include "presenters/SelectionSource.h"
#include "window/DispatchInterfaceEvents.h"

#include <QAction>
#include <QMainWindow>

#include <functional>
#include <memory>

class DocumentTabBar;
class GridView;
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
    QAction* increaseTextSize = nullptr;
    QAction* decreaseTextSize = nullptr;
    QAction* resetTextSize = nullptr;
};

// The widgets and helpers of one document window, made when the window loads: the tab strip
// above the grid, the empty-state view over both, the dispatcher and the selection source.
// The controller owns them; they live and die together.
class TableWindowParts {
public:
    TableWindowParts(TableCellFontSizeController& fontSize, std::function<void()> windowWillClose);
    ~TableWindowParts();

    QMainWindow& window() const { return *window_; }
    DispatchInterfaceEvents& dispatcher() { return dispatcher_; }
    SelectionSource& selectionSource() { return selectionSource_; }
    DocumentTabBar& tabBar() const { return *tabBar_; }
    TabBarController& tabBarController() const { return *tabBarController_; }
    GridView& grid() const { return *grid_; }
    NoContentView& noContentView() const { return *noContentView_; }
    QWidget& content() const { return *content_; }
    WindowActions& actions() { return actions_; }

private:
    DispatchInterfaceEvents dispatcher_;
    SelectionSource selectionSource_;
    std::unique_ptr<QMainWindow> window_;
    QWidget* content_ = nullptr;
    DocumentTabBar* tabBar_ = nullptr;
    GridView* grid_ = nullptr;
    NoContentView* noContentView_ = nullptr;
    TabBarController* tabBarController_ = nullptr;
    WindowActions actions_;
};
