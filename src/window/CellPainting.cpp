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
    const QStaticText& shown = layouts.fitted(text, textRect.width(), option.font, painter.layoutDirection());
    const QSizeF size = shown.size();
    const auto horizontal = QStyle::visualAlignment(painter.layoutDirection(), alignment) & Qt::AlignHorizontal_Mask;
    qreal x = textRect.left();
    if (horizontal & Qt::AlignRight)
        x += textRect.width() - size.width();
    else if (horizontal & Qt::AlignHCenter)
        x += (textRect.width() - size.width()) / 2;
    const qreal y = textRect.top() + (textRect.height() - size.height()) / 2;
    painter.save();
    painter.setFont(option.font);
    painter.setPen(option.palette.color(QPalette::Text));
    painter.setClipRect(cell);
    painter.drawStaticText(QPointF(x, y), shown);
    painter.restore();
}
