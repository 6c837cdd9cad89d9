#include "window/CellPainting.h"

#include "window/Appearance.h"
#include "window/CellTextLayouts.h"
#include "window/GridModel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

void paintGridCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index, CellTextLayouts& layouts)
{
    const QRect& cell = option.rect;
    const bool temporary = index.data(GridModel::TemporaryCellRole).toBool();
    painter.fillRect(cell, cellBackgroundOf(index, option.palette));
    painter.save();
    painter.setPen(QPen(windowcolors::gridLine(option.palette), 1, temporary ? Qt::DashLine : Qt::SolidLine));
    painter.drawLine(cell.topRight(), cell.bottomRight());
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.restore();

    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const QRect textRect = cellTextRect(cell);
    const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    const CellTextLayout& shown = layouts.fitted(text, textRect.width(), option.font, painter.layoutDirection());
    const auto horizontal = QStyle::visualAlignment(painter.layoutDirection(), alignment) & Qt::AlignHorizontal_Mask;
    painter.save();
    painter.setFont(option.font);
    painter.setPen(option.palette.color(QPalette::Text));
    painter.setClipRect(cell);
    shown.draw(painter, textRect, horizontal);
    painter.restore();
}

QColor cellBackgroundOf(const QModelIndex& index, const QPalette& palette)
{
    return index.data(GridModel::TemporaryCellRole).toBool() ? windowcolors::temporaryCellBackground(palette)
                                                             : windowcolors::cellBackground(palette);
}

QRect cellTextRect(const QRect& cell)
{
    // The grid lines stay outside the text.
    return cell.adjusted(cellTextMargin, 0, -cellTextMargin - 1, -1);
}
