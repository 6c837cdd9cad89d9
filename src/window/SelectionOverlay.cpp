#include "window/SelectionOverlay.h"

#include "presenters/SelectionSource.h"
#include "window/GridModel.h"
#include "window/GridView.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int outlineWidth = 2;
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
    setGeometry(cell.adjusted(-1, -1, 1, 1));
    show();
    raise();
    update();
}

void SelectionOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), outlineWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(outlineWidth / 2, outlineWidth / 2, -outlineWidth / 2, -outlineWidth / 2));
}

bool SelectionOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_.viewport() && event->type() == QEvent::Resize)
        follow();
    return false;
}
