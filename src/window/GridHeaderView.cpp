#include "window/GridHeaderView.h"

#include "presenters/SelectionSource.h"
#include "window/Appearance.h"

#include <QPainter>

namespace {
constexpr int outlineWidth = 2;
constexpr int numberMargin = 6;
}

GridHeaderView::GridHeaderView(Qt::Orientation orientation, const SelectionSource& selection, QWidget* parent)
    : QHeaderView(orientation, parent), selection_(selection)
{
}

int GridHeaderView::outlinedSection() const
{
    if (orientation() != Qt::Horizontal)
        return -1;
    const std::optional<Selection> selection = selection_.selection();
    if (!selection || selection->cellSelection.row())
        return -1;
    return static_cast<int>(selection->cellSelection.columnSelection.offset());
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (orientation() == Qt::Vertical) {
        paintRowNumber(*painter, rect, logicalIndex);
        return;
    }
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (logicalIndex != outlinedSection())
        return;
    painter->save();
    QPen pen(palette().color(QPalette::Highlight), outlineWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(outlineWidth / 2, outlineWidth / 2, -outlineWidth / 2, -outlineWidth / 2));
    painter->restore();
}

void GridHeaderView::paintRowNumber(QPainter& painter, const QRect& rect, int logicalIndex) const
{
    const QPalette& colours = palette();
    painter.fillRect(rect, windowcolors::cellBackground(colours));
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), windowcolors::gridLine(colours));
    const QString number = model() ? model()->headerData(logicalIndex, Qt::Vertical).toString() : QString();
    if (number.isEmpty())
        return;
    painter.save();
    painter.setFont(font());
    painter.setPen(colours.color(QPalette::Text));
    painter.drawText(rect.adjusted(numberMargin, 0, -numberMargin, -1), Qt::AlignRight | Qt::AlignVCenter, number);
    painter.restore();
}
