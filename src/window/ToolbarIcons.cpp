#include "window/ToolbarIcons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace {

constexpr int iconSize = 24;

enum class Mark { none, add, remove };
// Which grid line is marked: a column or row by its place in a 3 x 3 grid, -1 for none.
struct GridIcon {
    int column = -1;
    int row = -1;
    Mark mark = Mark::none;
};

QColor inkColor() { return QGuiApplication::palette().color(QPalette::WindowText); }
QColor markColor(Mark mark)
{
    switch (mark) {
    case Mark::add: return QColor(0x2e, 0x8b, 0x3d);
    case Mark::remove: return QColor(0xd0, 0x3b, 0x2f);
    case Mark::none: break;
    }
    return QGuiApplication::palette().color(QPalette::Mid);
}

QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(iconSize, iconSize);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    return QIcon(pixmap);
}

QIcon gridIcon(GridIcon icon)
{
    return drawn([icon](QPainter& painter) {
        const QRectF grid(3.5, 3.5, 17, 17);
        const double step = grid.width() / 3;
        if (icon.column >= 0)
            painter.fillRect(QRectF(grid.left() + icon.column * step, grid.top(), step, grid.height()), markColor(icon.mark));
        if (icon.row >= 0)
            painter.fillRect(QRectF(grid.left(), grid.top() + icon.row * step, grid.width(), step), markColor(icon.mark));
        painter.setPen(QPen(inkColor(), 1));
        painter.drawRect(grid);
        for (int line = 1; line < 3; ++line) {
            painter.drawLine(QPointF(grid.left() + line * step, grid.top()), QPointF(grid.left() + line * step, grid.bottom()));
            painter.drawLine(QPointF(grid.left(), grid.top() + line * step), QPointF(grid.right(), grid.top() + line * step));
        }
    });
}

// Four text lines, aligned as the command says (none: ragged, as plain text reads).
QIcon alignmentIcon(Qt::Alignment alignment)
{
    return drawn([alignment](QPainter& painter) {
        painter.setPen(QPen(inkColor(), 2, Qt::SolidLine, Qt::FlatCap));
        const int widths[] = {18, 12, 16, 10};
        for (int line = 0; line < 4; ++line) {
            const int width = widths[line];
            int left = 3;
            if (alignment == Qt::AlignHCenter)
                left = (iconSize - width) / 2;
            else if (alignment == Qt::AlignRight)
                left = iconSize - 3 - width;
            const int y = 5 + line * 5;
            painter.drawLine(left, y, left + width, y);
        }
        if (alignment == Qt::Alignment())
            painter.drawLine(3, 22, 21, 2);
    });
}

QIcon pruneIcon()
{
    return drawn([](QPainter& painter) {
        painter.setPen(QPen(inkColor(), 1));
        painter.drawRect(QRectF(3.5, 3.5, 11, 11));
        painter.setPen(QPen(inkColor(), 1, Qt::DashLine));
        painter.drawRect(QRectF(3.5, 3.5, 17, 17));
        painter.setPen(QPen(markColor(Mark::remove), 2));
        painter.drawLine(16, 16, 22, 22);
        painter.drawLine(22, 16, 16, 22);
    });
}

} // namespace

QIcon toolbarOverflowIcon()
{
    return drawn([](QPainter& painter) {
        painter.setPen(QPen(inkColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const double left : {6.0, 13.0}) {
            const QPointF chevron[] = {{left, 6}, {left + 6, 12}, {left, 18}};
            painter.drawPolyline(chevron, 3);
        }
    });
}

QIcon toolbarIcon(TableCommand command)
{
    switch (command) {
    case TableCommand::insertColumnBefore: return gridIcon({0, -1, Mark::add});
    case TableCommand::insertColumnAfter:
    case TableCommand::appendColumn: return gridIcon({2, -1, Mark::add});
    case TableCommand::prependColumn: return gridIcon({0, -1, Mark::add});
    case TableCommand::removeColumn: return gridIcon({1, -1, Mark::remove});
    case TableCommand::insertRowAbove:
    case TableCommand::prependRow: return gridIcon({-1, 0, Mark::add});
    case TableCommand::insertRowBelow:
    case TableCommand::appendRow: return gridIcon({-1, 2, Mark::add});
    case TableCommand::removeRow: return gridIcon({-1, 1, Mark::remove});
    case TableCommand::toggleRowNumbers: return gridIcon({0, -1, Mark::none});
    case TableCommand::alignColumnLeft: return alignmentIcon(Qt::AlignLeft);
    case TableCommand::alignColumnCenter: return alignmentIcon(Qt::AlignHCenter);
    case TableCommand::alignColumnRight: return alignmentIcon(Qt::AlignRight);
    case TableCommand::removeColumnAlignment: return alignmentIcon({});
    case TableCommand::prune: return pruneIcon();
    default: return {};
    }
}
