#include "window/GridHeaderView.h"

#include "presenters/SelectionSource.h"
#include "window/Appearance.h"
#include "window/ReplacedPainting.h"
#include "window/SelectionOverlay.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int titleInset = 4;
// The line along a heading's lower edge, and where a heading's separator starts and ends.
constexpr int headingBorderHeight = 2;
constexpr int separatorTopInset = 3;
constexpr int separatorBottomInset = 2;

// The empty heading's look: background and lower border; the separator when asked.
void paintHeadingFrame(QPainter& painter, const QRect& rect, const QPalette& palette, bool separator, bool edited)
{
    painter.fillRect(rect, edited ? windowcolors::textBackground(palette) : windowcolors::headerBackground(palette));
    if (separator)
        painter.fillRect(QRect(rect.right(), rect.top() + separatorTopInset, 1,
                               rect.height() - separatorTopInset - separatorBottomInset),
                         windowcolors::gridLine(palette));
    painter.fillRect(QRect(rect.left(), rect.bottom() - headingBorderHeight + 1, rect.width(), headingBorderHeight),
                     windowcolors::headerBorder(palette));
}

} // namespace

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

void GridHeaderView::followSelection()
{
    const int outlined = outlinedSection();
    if (outlined < 0 && outlinedBefore_ < 0)
        return;
    outlinedBefore_ = outlined;
    viewport()->update();
}

int GridHeaderView::resizedSectionAt(QPoint point) const
{
    const int position = orientation() == Qt::Horizontal ? point.x() : point.y();
    const int section = logicalIndexAt(position);
    if (section < 0 || sectionResizeMode(section) != Interactive)
        return -1;
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int start = sectionViewportPosition(section);
    if (position < start + grip)
        return visualIndex(section) > 0 ? logicalIndex(visualIndex(section) - 1) : -1;
    return position > start + sectionSize(section) - grip ? section : -1;
}

int GridHeaderView::rowNumberWidth(const QFont& font, int rowCount)
{
    const QFontMetricsF metrics(font);
    double widestDigit = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widestDigit = std::max(widestDigit, metrics.horizontalAdvance(QLatin1Char(digit)));
    const auto digits = QString::number(std::max(1, rowCount)).size();
    return static_cast<int>(std::ceil(widestDigit * static_cast<double>(digits))) + 2 * numberMargin + separatorWidth;
}

QSize GridHeaderView::sizeHint() const
{
    if (orientation() == Qt::Vertical)
        return {rowNumberWidth(font(), count()), defaultSectionSize()};
    return QHeaderView::sizeHint();
}

bool GridHeaderView::event(QEvent* event)
{
    const bool handled = QHeaderView::event(event);
    // The row numbers need another width in another font: the table lays itself out anew.
    if (event->type() == QEvent::FontChange && orientation() == Qt::Vertical)
        Q_EMIT geometriesChanged();
    return handled;
}

void GridHeaderView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    // Below the last row the row table's own background shows; beyond the last column, the
    // grid's.
    painter.fillRect(area, orientation() == Qt::Vertical ? windowcolors::rowTableBackground(palette())
                                                         : palette().color(QPalette::Base));
    if (count() == 0)
        return;
    const bool horizontal = orientation() == Qt::Horizontal;
    int first = visualIndexAt(horizontal ? area.left() : area.top());
    int last = visualIndexAt(horizontal ? area.right() : area.bottom());
    if (first > last && last >= 0)
        std::swap(first, last); // right to left
    if (first < 0)
        first = 0;
    if (last < 0)
        last = count() - 1;
    for (int visual = first; visual <= last; ++visual) {
        const int logical = logicalIndex(visual);
        if (logical < 0 || isSectionHidden(logical))
            continue;
        const int position = sectionViewportPosition(logical);
        const int size = sectionSize(logical);
        const QRect rect = horizontal ? QRect(position, 0, size, viewport()->height())
                                      : QRect(0, position, viewport()->width(), size);
        painter.save();
        paintSection(&painter, rect, logical);
        painter.restore();
    }
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (orientation() == Qt::Vertical)
        paintRowNumber(*painter, rect, logicalIndex);
    else
        paintHeading(*painter, rect, logicalIndex);
}

bool GridHeaderView::isBeingEdited(const QRect& rect) const
{
    const auto* editor = viewport()->findChild<QLineEdit*>(QStringLiteral("headingEditor"), Qt::FindDirectChildrenOnly);
    return editor && editor->isVisible() && rect.contains(editor->geometry().center().x(), rect.center().y());
}

void GridHeaderView::paintHeading(QPainter& painter, const QRect& rect, int logicalIndex) const
{
    const QPalette& colours = palette();
    const bool edited = isBeingEdited(rect);
    paintHeadingFrame(painter, rect, colours, true, edited);
    const QString title = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    if (!edited && !title.isEmpty()) {
        const QVariant alignment = model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole);
        const Qt::Alignment horizontal = alignment.isValid() ? alignment.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask
                                                             : Qt::Alignment(Qt::AlignLeft);
        const QRect textRect = rect.adjusted(titleInset, 0, -titleInset - 1, -headingBorderHeight);
        painter.setFont(font());
        painter.setPen(windowcolors::headerText(colours));
        painter.setClipRect(rect);
        painter.drawText(textRect, int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine),
                         fontMetrics().elidedText(title, Qt::ElideRight, textRect.width()));
        painter.setClipping(false);
    }
    if (logicalIndex == outlinedSection())
        paintSelectionOutline(painter, rect, colours);
}

void GridHeaderView::paintRowNumber(QPainter& painter, const QRect& rect, int logicalIndex) const
{
    const QPalette& colours = palette();
    painter.fillRect(rect, windowcolors::cellBackground(colours));
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), windowcolors::gridLine(colours));
    painter.fillRect(QRect(rect.right() - separatorWidth + 1, rect.top(), separatorWidth, rect.height()),
                     windowcolors::headerBorder(colours));
    const QString number = model() ? model()->headerData(logicalIndex, Qt::Vertical).toString() : QString();
    if (number.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(windowcolors::rowNumberText(colours));
    painter.drawText(rect.adjusted(numberMargin, 0, -numberMargin - separatorWidth, -1), Qt::AlignRight | Qt::AlignVCenter,
                     number);
}

void paintCornerAsHeading(QAbstractButton& corner)
{
    replacePainting(corner, [](QPainter& painter, const QWidget& widget) {
        paintHeadingFrame(painter, widget.rect(), widget.palette(), false, false);
        // The row numbers' separator goes on up to the headings' lower line.
        painter.fillRect(QRect(widget.width() - GridHeaderView::separatorWidth, 0, GridHeaderView::separatorWidth, widget.height()),
                         windowcolors::headerBorder(widget.palette()));
    });
}
