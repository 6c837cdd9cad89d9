#pragma once

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <functional>

class GridView;
class WindowCommands;

// The grid's three context menus: the cell menu (a right click on a cell), the column menu (a
// right click on a heading, or below the last row) and the row menu (a right click on a row
// number). Cell and heading clicks select what was clicked first; the menu opens on the next
// turn of the event loop, after that selection reached the window, so its items are enabled
// for the clicked cell. The row menu leaves the selection alone and acts on its row only,
// and only while that row is one of the table's (ContextMenuCommands). The Menu key and
// Shift+F10 open the selected cell's menu and leave the selection alone.
class GridContextMenus : public QObject {
    Q_OBJECT
public:
    GridContextMenus(GridView& grid, WindowCommands& commands);
    ~GridContextMenus() override;

    // Positions in the viewport of the grid or of its header.
    void contentClicked(QPoint point);
    void headerClicked(QPoint point);
    void rowNumberClicked(QPoint point);
    // The menu of the selected cell (or heading), at it: Shift+F10 and the Menu key.
    void openForSelection();

    // The menu that is open, or null.
    QMenu* openMenu() const { return menu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void popUp(QMenu* menu, QPoint globalPosition);
    QMenu* cellMenu();
    QMenu* columnMenu(std::int64_t column);
    QMenu* rowMenu(std::int64_t row);
    void openLater(std::function<QMenu*()> make, QPoint globalPosition);

    GridView& grid_;
    WindowCommands& commands_;
    QPointer<QMenu> menu_;
};
