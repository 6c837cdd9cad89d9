#include "window/GridContextMenus.h"

#include "presenters/SelectionSource.h"
#include "window/GridModel.h"
#include "window/GridView.h"
#include "window/WindowCommands.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>

namespace {

struct RowItem {
    RowMenuCommand command;
    const char* title;
};
struct ColumnItem {
    ColumnMenuCommand command;
    const char* title;
};

constexpr RowItem rowItems[] = {
    {RowMenuCommand::copyRow, "Copy Row"},
    {RowMenuCommand::clearRow, "Clear Row"},
    {RowMenuCommand::removeRow, "Remove Row"},
    {RowMenuCommand::insertRowBelow, "Add Row Below"},
    {RowMenuCommand::insertRowAbove, "Add Row Above"},
    {RowMenuCommand::appendRow, "Append Row"},
    {RowMenuCommand::prependRow, "Prepend Row"},
    {RowMenuCommand::appendColumn, "Append Column"},
    {RowMenuCommand::prependColumn, "Prepend Column"},
};

constexpr ColumnItem columnItems[] = {
    {ColumnMenuCommand::copyColumn, "Copy Column"},
    {ColumnMenuCommand::clearColumn, "Clear Column"},
    {ColumnMenuCommand::removeColumn, "Remove Column"},
    {ColumnMenuCommand::insertColumnAfter, "Add Column After"},
    {ColumnMenuCommand::insertColumnBefore, "Add Column Before"},
};

} // namespace

GridContextMenus::GridContextMenus(GridView& grid, WindowCommands& commands)
    : QObject(&grid), grid_(grid), commands_(commands)
{
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid, &QWidget::customContextMenuRequested, this, [this](QPoint point) { contentClicked(point); });
    QHeaderView* headings = grid.horizontalHeader();
    headings->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(headings, &QWidget::customContextMenuRequested, this, [this](QPoint point) { headerClicked(point); });
    QHeaderView* rowNumbers = grid.verticalHeader();
    rowNumbers->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rowNumbers, &QWidget::customContextMenuRequested, this, [this](QPoint point) { rowNumberClicked(point); });
    grid.installEventFilter(this);
}

bool GridContextMenus::eventFilter(QObject* watched, QEvent* event)
{
    // The desktop turns the Menu key into a context-menu request at the grid's current index,
    // the last cell clicked, which is not the selection: the key opens the selection's menu.
    if (watched == &grid_ && event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Mouse) {
        openForSelection();
        return true;
    }
    return false;
}

GridContextMenus::~GridContextMenus() { delete menu_; }

void GridContextMenus::contentClicked(QPoint point)
{
    const int column = grid_.columnAt(point.x());
    if (column < 0)
        return;
    const int row = grid_.rowAt(point.y());
    const QPoint global = grid_.viewport()->mapToGlobal(point);
    if (row < 0) {
        // Below the last row: the column's menu.
        commands_.interaction().selectClicked(column, -1);
        openLater([this, column] { return columnMenu(column + 1); }, global);
        return;
    }
    commands_.interaction().selectClicked(column, row);
    openLater([this] { return cellMenu(); }, global);
}

void GridContextMenus::headerClicked(QPoint point)
{
    const int column = grid_.horizontalHeader()->logicalIndexAt(point);
    if (column < 0)
        return;
    commands_.interaction().selectClicked(column, -1);
    const QPoint global = grid_.horizontalHeader()->viewport()->mapToGlobal(point);
    openLater([this, column] { return columnMenu(column + 1); }, global);
}

void GridContextMenus::rowNumberClicked(QPoint point)
{
    const int row = grid_.verticalHeader()->logicalIndexAt(point);
    if (row < 0)
        return;
    // The row's commands move rows: an open edit goes in first, to the cell it was made on.
    if (!commands_.focusTable())
        return;
    const QPoint global = grid_.verticalHeader()->viewport()->mapToGlobal(point);
    openLater([this, row] { return rowMenu(row + 1); }, global);
}

void GridContextMenus::openForSelection()
{
    const SelectionSource& source = commands_.selection();
    const std::optional<Selection> selection = source.selection();
    if (!selection)
        return;
    const CellSelection& cell = selection->cellSelection;
    const int column = static_cast<int>(cell.columnSelection.offset());
    if (const std::optional<Index> row = cell.row()) {
        const QRect rect = grid_.visualRect(grid_.gridModel().index(static_cast<int>(row->offset()), column));
        if (rect.isNull())
            return;
        popUp(cellMenu(), grid_.viewport()->mapToGlobal(rect.center()));
        return;
    }
    QHeaderView* headings = grid_.horizontalHeader();
    const int left = headings->sectionViewportPosition(column);
    if (left < 0 && column >= headings->count())
        return;
    popUp(columnMenu(column + 1),
          headings->viewport()->mapToGlobal(QPoint(left + headings->sectionSize(column) / 2, headings->height() / 2)));
}

void GridContextMenus::openLater(std::function<QMenu*()> make, QPoint globalPosition)
{
    // Next turn: the press that asked for the menu finishes first, so the popup does not take
    // the mouse (and its release) in the middle of the view's own mouse handling.
    QTimer::singleShot(0, this, [this, make = std::move(make), globalPosition] { popUp(make(), globalPosition); });
}

void GridContextMenus::popUp(QMenu* menu, QPoint globalPosition)
{
    delete menu_;
    menu_ = menu;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

QMenu* GridContextMenus::cellMenu()
{
    auto* menu = new QMenu(&grid_);
    const ClipboardActions& clipboard = commands_.clipboard();
    menu->addActions({clipboard.cut, clipboard.copy, clipboard.paste});
    menu->addSeparator();
    for (const TableCommand command : {TableCommand::insertRowAbove, TableCommand::insertRowBelow,
                                       TableCommand::insertColumnBefore, TableCommand::insertColumnAfter})
        menu->addAction(commands_.action(command));
    menu->addSeparator();
    menu->addAction(commands_.action(TableCommand::removeRow));
    menu->addAction(commands_.action(TableCommand::removeColumn));
    menu->addSeparator();
    for (const TableCommand command : {TableCommand::clearSelectedCells, TableCommand::clearSelectedRow,
                                       TableCommand::clearSelectedColumn})
        menu->addAction(commands_.action(command));
    return menu;
}

QMenu* GridContextMenus::columnMenu(std::int64_t column)
{
    auto* menu = new QMenu(&grid_);
    ContextMenuCommands& commands = commands_.contextMenuCommands();
    const Index clicked(static_cast<std::uint64_t>(column));
    for (const ColumnItem& item : columnItems) {
        QAction* action = menu->addAction(tr(item.title));
        action->setEnabled(commands.isEnabled(item.command, clicked));
        connect(action, &QAction::triggered, this, [&commands, item, clicked] { commands.perform(item.command, clicked); });
    }
    return menu;
}

QMenu* GridContextMenus::rowMenu(std::int64_t row)
{
    auto* menu = new QMenu(&grid_);
    ContextMenuCommands& commands = commands_.contextMenuCommands();
    const Index clicked(static_cast<std::uint64_t>(row));
    for (const RowItem& item : rowItems) {
        if (item.command == RowMenuCommand::appendRow)
            menu->addSeparator();
        QAction* action = menu->addAction(tr(item.title));
        action->setEnabled(commands.isEnabled(item.command, clicked));
        connect(action, &QAction::triggered, this, [&commands, item, clicked] { commands.perform(item.command, clicked); });
    }
    return menu;
}
