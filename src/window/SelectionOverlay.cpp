#include "window/SelectionOverlay.h"

#include "presenters/SelectionSource.h"
#include "window/Appearance.h"
#include "window/GridModel.h"
#include "window/GridView.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int outlineWidth = 2;
}

void paintSelectionOutline(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    const QColor colour = windowcolors::selectionOutline(palette);
    const int sideHeight = rect.height() - 2 * outlineWidth;
    // Four strips that do not overlap, so that the see-through colour is even all round.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), outlineWidth), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() - outlineWidth + 1, rect.width(), outlineWidth), colour);
    painter.fillRect(QRect(rect.left(), rect.top() + outlineWidth, outlineWidth, sideHeight), colour);
    painter.fillRect(QRect(rect.right() - outlineWidth + 1, rect.top() + outlineWidth, outlineWidth, sideHeight), colour);
}

SelectionOverlay::SelectionOverlay(GridView& grid, const SelectionSource& selection)
    : QWidget(grid.viewport()), grid_(grid), selection_(selection)
{
    setObjectName(QStringLiteral("selectionOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    auto followLater = [this] { follow(); };
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, followLater);
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, this, followLater);
    connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, followLater);
    connect(grid.verticalHeader(), &QHeaderView::sectionResized, this, followLater);
    connect(grid.verticalHeader(), &QHeaderView::geometriesChanged, this, followLater);
    connect(&grid, &GridView::geometriesUpdated, this, followLater);
    connect(&grid.gridModel(), &QAbstractItemModel::modelReset, this, followLater);
    connect(&grid.gridModel(), &QAbstractItemModel::rowsInserted, this, followLater);
    connect(&grid.gridModel(), &QAbstractItemModel::rowsRemoved, this, followLater);
    connect(&grid.gridModel(), &QAbstractItemModel::columnsInserted, this, followLater);
    connect(&grid.gridModel(), &QAbstractItemModel::columnsRemoved, this, followLater);
    grid.viewport()->installEventFilter(this);
}

void SelectionOverlay::follow()
{
    const std::optional<Selection> selection = selection_.selection();
    const std::optional<Index> row = selection ? selection->cellSelection.row() : std::nullopt;
    if (!row) {
        hide();
        return;
    }
    const QModelIndex index = grid_.gridModel().index(static_cast<int>(row->offset()),
                                                      static_cast<int>(selection->cellSelection.columnSelection.offset()));
    const QRect cell = index.isValid() ? grid_.visualRect(index) : QRect();
    if (cell.isEmpty()) {
        hide();
        return;
    }
    // Inside the cell, so that the outline is whole also along the viewport's edges.
    setGeometry(cell);
    show();
    raise();
    update();
}

void SelectionOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintSelectionOutline(painter, rect(), palette());
}

bool SelectionOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != grid_.viewport())
        return false;
    if (event->type() == QEvent::Resize)
        follow();
    // A cell editor is a later child of the viewport, so it would lie over the outline.
    else if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child() != this)
        raise();
    return false;
}
