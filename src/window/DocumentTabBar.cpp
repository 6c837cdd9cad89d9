#include "window/DocumentTabBar.h"

#include "window/TabStyle.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int arrowWidth = 24;

} // namespace

DocumentTabBar::DocumentTabBar(QWidget* parent) : QWidget(parent)
{
    setFont(tabstyle::titleFont());
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const auto makeArrow = [this](Qt::ArrowType direction, int step) {
        auto* arrow = new QToolButton(this);
        arrow->setArrowType(direction);
        arrow->setAutoRaise(true);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setAutoRepeat(true);
        arrow->hide();
        connect(arrow, &QToolButton::clicked, this, [this, step] { scrollBy(step); });
        return arrow;
    };
    scrollLeft_ = makeArrow(Qt::LeftArrow, -1);
    scrollRight_ = makeArrow(Qt::RightArrow, 1);
}

void DocumentTabBar::setTitles(const std::vector<QString>& titles, int selectedIndex)
{
    auto texts = std::make_shared<Titles>();
    texts->reserve(titles.size());
    for (const QString& title : titles)
        texts->push_back(title.toStdString());
    setTitles(std::move(texts), selectedIndex);
}

void DocumentTabBar::setTitles(std::shared_ptr<const Titles> titles, int selectedIndex)
{
    titles_ = titles ? std::move(titles) : std::make_shared<const Titles>();
    current_ = selectedIndex >= 0 && selectedIndex < count() ? selectedIndex : (count() > 0 ? 0 : -1);
    first_ = std::clamp(first_, 0, std::max(count() - 1, 0));
    bringIntoView(current_);
    updateGeometry();
    update();
}

void DocumentTabBar::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == current_)
        return;
    current_ = index;
    bringIntoView(index);
    update();
    Q_EMIT currentChanged(index);
}

QString DocumentTabBar::tabText(int index) const
{
    return index >= 0 && index < count() ? QString::fromStdString((*titles_)[static_cast<std::size_t>(index)]) : QString();
}

QSize DocumentTabBar::tabSizeHint(int index) const
{
    const QFontMetricsF metrics(font());
    const double height = tabstyle::recommendedBarHeight;
    const double inset = height / 3 + 0.5;
    const double wanted = metrics.horizontalAdvance(tabText(index)) + 2 * inset + 2;
    const double width = std::clamp(wanted, tabstyle::minimumTabWidth, tabstyle::maximumTabWidth);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(height)};
}

int DocumentTabBar::tabWidth(int index) const { return tabSizeHint(index).width(); }

bool DocumentTabBar::overflows() const
{
    // More tabs than the narrowest could fit overflow without measuring any of them.
    if (static_cast<double>(count()) * tabstyle::minimumTabWidth > width())
        return true;
    int total = 0;
    for (int index = 0; index < count(); ++index)
        total += tabWidth(index);
    return total > width();
}

int DocumentTabBar::tabsWidth() const { return overflows() ? std::max(width() - 2 * arrowWidth, 0) : width(); }

QRect DocumentTabBar::tabRect(int index) const
{
    if (index < first_ || index >= count())
        return {};
    const int room = tabsWidth();
    int x = 0;
    for (int shown = first_; shown < index; ++shown) {
        x += tabWidth(shown);
        if (x >= room)
            return {};
    }
    return x < room ? QRect(x, 0, tabWidth(index), height()) : QRect();
}

int DocumentTabBar::tabAt(const QPoint& point) const
{
    if (point.y() < 0 || point.y() >= height())
        return -1;
    const int room = tabsWidth();
    if (point.x() < 0 || point.x() >= room)
        return -1;
    int x = 0;
    for (int index = first_; index < count() && x < room; ++index) {
        const int next = x + tabWidth(index);
        if (point.x() < next)
            return index;
        x = next;
    }
    return -1;
}

void DocumentTabBar::bringIntoView(int index)
{
    if (index < 0 || index >= count())
        return;
    const int room = tabsWidth();
    if (index < first_) {
        first_ = index;
    } else {
        int right = 0;
        for (int shown = first_; shown <= index && right <= room; ++shown)
            right += tabWidth(shown);
        if (right > room) {
            // The tab ends at the right edge, after as many tabs before it as fit.
            first_ = index;
            int taken = tabWidth(index);
            while (first_ > 0 && taken + tabWidth(first_ - 1) <= room)
                taken += tabWidth(--first_);
        }
    }
    // No room is left empty at the right while tabs before the first one could fill it.
    int taken = 0;
    for (int shown = first_; shown < count() && taken <= room; ++shown)
        taken += tabWidth(shown);
    while (first_ > 0 && taken + tabWidth(first_ - 1) <= room)
        taken += tabWidth(--first_);
    updateArrows();
}

void DocumentTabBar::scrollBy(int tabs)
{
    const int room = tabsWidth();
    // The furthest the tabs go: the last tab at the right edge.
    int last = count() - 1;
    int taken = last >= 0 ? tabWidth(last) : 0;
    while (last > 0 && taken + tabWidth(last - 1) <= room)
        taken += tabWidth(--last);
    first_ = std::clamp(first_ + tabs, 0, std::max(last, 0));
    updateArrows();
    update();
}

void DocumentTabBar::updateArrows()
{
    const bool shown = overflows();
    scrollLeft_->setVisible(shown);
    scrollRight_->setVisible(shown);
    if (!shown)
        return;
    const int arrowHeight = height() - 1;
    scrollLeft_->setGeometry(width() - 2 * arrowWidth, 0, arrowWidth, arrowHeight);
    scrollRight_->setGeometry(width() - arrowWidth, 0, arrowWidth, arrowHeight);
    scrollLeft_->setEnabled(first_ > 0);
    const int room = tabsWidth();
    int right = 0;
    int index = first_;
    while (index < count() && right <= room)
        right += tabWidth(index++);
    scrollRight_->setEnabled(right > room || index < count());
}

QSize DocumentTabBar::sizeHint() const
{
    // The first few tabs: the strip takes the window's width anyway.
    int width = 0;
    for (int index = 0; index < std::min(count(), 8); ++index)
        width += tabWidth(index);
    return {width, static_cast<int>(tabstyle::recommendedBarHeight)};
}

QSize DocumentTabBar::minimumSizeHint() const
{
    return {static_cast<int>(tabstyle::minimumTabWidth) + 2 * arrowWidth, static_cast<int>(tabstyle::recommendedBarHeight)};
}

void DocumentTabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    bringIntoView(current_);
    updateArrows();
}

void DocumentTabBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int index = tabAt(event->position().toPoint());
    if (index >= 0)
        setCurrentIndex(index);
}

void DocumentTabBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = event->button() == Qt::LeftButton ? tabAt(event->position().toPoint()) : -1;
    if (index >= 0)
        Q_EMIT tabBarDoubleClicked(index);
    else
        QWidget::mouseDoubleClickEvent(event);
}

void DocumentTabBar::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    const int steps = (std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : delta.x()) / 120;
    if (steps == 0 || !overflows()) {
        event->ignore();
        return;
    }
    scrollBy(-steps);
}

void DocumentTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const tabstyle::TabColors bar = tabstyle::barColors(palette());
    painter.fillRect(rect(), bar.background);
    painter.fillRect(tabstyle::lowerBorder(rect()), bar.border);
    const int room = tabsWidth();
    painter.setClipRect(QRect(0, 0, room, height()));
    const QFontMetricsF metrics(font());
    int x = 0;
    for (int index = first_; index < count() && x < room; ++index) {
        const int width = tabWidth(index);
        const QRectF tab(x, 0, width, height());
        x += width;
        const tabstyle::TabColors colors = tabstyle::tabColors(palette(), index == current_);
        painter.fillRect(tab, colors.background);
        painter.fillRect(tabstyle::rightBorder(tab), colors.border);
        painter.fillRect(tabstyle::lowerBorder(tab), bar.border);
        const QRectF title = tabstyle::titleFrame(tab, false);
        painter.setPen(colors.title);
        const QString elided = metrics.elidedText(tabText(index), Qt::ElideRight, title.width());
        painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, elided);
    }
}
