#include "window/CellPainting.h"

#include "window/Appearance.h"
#include "window/GridModel.h"

#include <QPainter>
#include <QStyleOptionViewItem>

void paintGridCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QRect& cell = option.rect;
    const bool temporary = index.data(GridModel::TemporaryCellRole).toBool();
    painter.fillRect(cell, temporary ? windowcolors::temporaryCellBackground(option.palette)
                                     : windowcolors::cellBackground(option.palette));
    painter.save();
    painter.setPen(QPen(windowcolors::gridLine(option.palette), 1, temporary ? Qt::DashLine : Qt::SolidLine));
    painter.drawLine(cell.topRight(), cell.bottomRight());
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.restore();

    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    // The grid lines stay outside the text.
    const QRect textRect = cell.adjusted(cellTextMargin, 0, -cellTextMargin - 1, -1);
    const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    const QFontMetrics metrics(option.font);
    painter.save();
    painter.setFont(option.font);
    painter.setPen(option.palette.color(QPalette::Text));
    painter.setClipRect(cell);
    painter.drawText(textRect, int(alignment | Qt::TextSingleLine),
                     metrics.elidedText(text, Qt::ElideRight, textRect.width(), Qt::TextSingleLine));
    painter.restore();
}
