#include "window/DocumentTabBar.h"

#include "window/DocumentTabBarAccessibility.h"
#include "window/TabStyle.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int arrowWidth = 24;

// An arrow at the strip's right edge, drawn in the strip's colours: an arrow that cannot move
// the tabs further stays visible, fainter.
class ScrollArrow : public QToolButton {
public:
    ScrollArrow(QWidget* parent, Qt::ArrowType direction, const QString& name) : QToolButton(parent)
    {
        setArrowType(direction);
        setAutoRaise(true);
        setFocusPolicy(Qt::NoFocus);
        setAutoRepeat(true);
        setAccessibleName(name);
        setToolTip(name);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The strip's colours, not the faded ones of a disabled widget: the arrow's own
        // colour says whether it is enabled.
        QPalette strip = palette();
        strip.setCurrentColorGroup(QPalette::Active);
        const QColor colour = tabstyle::arrowColor(strip, isEnabled());
        if (isEnabled() && (underMouse() || isDown())) {
            QColor hover = colour;
            hover.setAlphaF(isDown() ? 0.25f : 0.12f);
            painter.fillRect(rect().adjusted(0, 0, 0, -1), hover);
        }
        const QPointF centre = QRectF(rect()).center();
        const double half = 4.5;
        const double direction = arrowType() == Qt::LeftArrow ? -1 : 1;
        QPainterPath arrow;
        arrow.moveTo(centre.x() + direction * half, centre.y());
        arrow.lineTo(centre.x() - direction * half * 0.6, centre.y() - half * 1.2);
        arrow.lineTo(centre.x() - direction * half * 0.6, centre.y() + half * 1.2);
        arrow.closeSubpath();
        painter.fillPath(arrow, colour);
    }
};

} // namespace

DocumentTabBar::DocumentTabBar(QWidget* parent) : QWidget(parent)
{
    setFont(tabstyle::titleFont());
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    installTabBarAccessibility();
    setAccessibleName(tr("Tables"));
    const auto makeArrow = [this](Qt::ArrowType direction, const QString& name, int step) {
        auto* arrow = new ScrollArrow(this, direction, name);
        arrow->hide();
        connect(arrow, &QToolButton::clicked, this, [this, step] { scrollBy(step); });
        return arrow;
    };
    scrollLeft_ = makeArrow(Qt::LeftArrow, tr("Scroll Tabs Left"), -1);
    scrollRight_ = makeArrow(Qt::RightArrow, tr("Scroll Tabs Right"), 1);
    clickSettling_.setSingleShot(true);
    connect(&clickSettling_, &QTimer::timeout, this, [this] {
        pressedTab_ = -1;
        bringIntoView(current_);
        update();
    });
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
    bringIntoView(index);
    makeCurrent(index);
}

void DocumentTabBar::makeCurrent(int index)
{
    current_ = index;
    update();
    tellAssistiveToolsOfSelection(*this, index);
    Q_EMIT currentChanged(index);
}

void DocumentTabBar::showTab(int index)
{
    bringIntoView(index);
    update();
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

bool DocumentTabBar::showsWhole(int index) const
{
    const QRect tab = tabRect(index);
    return !tab.isEmpty() && tab.right() < tabsWidth();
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
    int first = first_;
    if (index < first) {
        first = index;
    } else {
        int right = 0;
        for (int shown = first; shown <= index && right <= room; ++shown)
            right += tabWidth(shown);
        if (right > room) {
            // The tab ends at the right edge, after as many tabs before it as fit.
            first = index;
            int taken = tabWidth(index);
            while (first > 0 && taken + tabWidth(first - 1) <= room)
                taken += tabWidth(--first);
        }
    }
    // No room is left empty at the right while tabs before the first one could fill it.
    int taken = 0;
    for (int shown = first; shown < count() && taken <= room; ++shown)
        taken += tabWidth(shown);
    while (first > 0 && taken + tabWidth(first - 1) <= room)
        taken += tabWidth(--first);
    setFirstShown(first);
}

void DocumentTabBar::setFirstShown(int index)
{
    const bool moved = index != first_;
    first_ = index;
    updateArrows();
    if (moved)
        Q_EMIT tabsMoved();
}

void DocumentTabBar::scrollBy(int tabs)
{
    const int room = tabsWidth();
    // The furthest the tabs go: the last tab at the right edge.
    int last = count() - 1;
    int taken = last >= 0 ? tabWidth(last) : 0;
    while (last > 0 && taken + tabWidth(last - 1) <= room)
        taken += tabWidth(--last);
    setFirstShown(std::clamp(first_ + tabs, 0, std::max(last, 0)));
    // The user moved the tabs: a tab clicked just before is not brought back into view.
    clickSettling_.stop();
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
    const int first = first_;
    // Bringing the current tab into view lays the arrows out anew and tells of tabs it moved.
    bringIntoView(current_);
    if (current_ < 0)
        updateArrows();
    // The tabs' room changed even where the first tab shown stays.
    if (first_ == first)
        Q_EMIT tabsMoved();
}

void DocumentTabBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int index = tabAt(event->position().toPoint());
    if (index < 0)
        return;
    // The tabs stay where they are until a second click could no longer make a double click.
    pressedTab_ = index;
    clickSettling_.start(QApplication::doubleClickInterval());
    if (index != current_)
        makeCurrent(index);
}

void DocumentTabBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The tab of the first click, where the tabs have not moved since.
    const int index = clickSettling_.isActive() && pressedTab_ < count() ? pressedTab_ : tabAt(event->position().toPoint());
    if (index >= 0)
        Q_EMIT tabBarDoubleClicked(index);
}

void DocumentTabBar::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    const int turn = std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : delta.x();
    if (turn == 0 || !overflows()) {
        event->ignore();
        return;
    }
    // Turns add up until they make a step; a turn the other way starts afresh.
    if ((turn > 0) != (wheelRemainder_ > 0))
        wheelRemainder_ = 0;
    wheelRemainder_ += turn;
    const int steps = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRemainder_ -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        scrollBy(-steps);
}

bool DocumentTabBar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        showToolTip(help->pos(), help->globalPos());
        return true;
    }
    return QWidget::event(event);
}

void DocumentTabBar::showToolTip(const QPoint& point, const QPoint& globalPoint)
{
    const int index = tabAt(point);
    const QRect tab = tabRect(index);
    const QString title = tabText(index);
    if (index >= 0 && shownTitle(index, tab) != title)
        QToolTip::showText(globalPoint, title, this, tab);
    else
        QToolTip::hideText();
}

QString DocumentTabBar::shownTitle(int index, const QRectF& tab) const
{
    return QFontMetricsF(font()).elidedText(tabText(index), Qt::ElideRight, tabstyle::titleFrame(tab, false).width());
}

void DocumentTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const tabstyle::TabColors bar = tabstyle::barColors(palette());
    painter.fillRect(rect(), bar.background);
    painter.fillRect(tabstyle::lowerBorder(rect()), bar.border);
    const int room = tabsWidth();
    painter.setClipRect(QRect(0, 0, room, height()));
    const tabstyle::TabColors selected = tabstyle::tabColors(palette(), true);
    const tabstyle::TabColors other = tabstyle::tabColors(palette(), false);
    int x = 0;
    for (int index = first_; index < count() && x < room; ++index) {
        const int width = tabWidth(index);
        const QRectF tab(x, 0, width, height());
        x += width;
        const tabstyle::TabColors& colors = index == current_ ? selected : other;
        painter.fillRect(tab, colors.background);
        painter.fillRect(tabstyle::rightBorder(tab), colors.border);
        painter.fillRect(tabstyle::lowerBorder(tab), bar.border);
        painter.setPen(colors.title);
        painter.drawText(tabstyle::titleFrame(tab, false), Qt::AlignCenter | Qt::TextSingleLine, shownTitle(index, tab));
    }
}
