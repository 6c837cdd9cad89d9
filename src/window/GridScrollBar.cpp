#include "window/GridScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

GridScrollBar::GridScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

void GridScrollBar::sliderChange(SliderChange change)
{
    // A style whose bars fade in on a change shows every one.
    if (change == SliderValueChange && shownNow() == painted_ &&
        !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this))
        return;
    QScrollBar::sliderChange(change);
}

void GridScrollBar::paintEvent(QPaintEvent* event)
{
    painted_ = shownNow();
    QScrollBar::paintEvent(event);
}

GridScrollBar::Shown GridScrollBar::shownNow() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            value() == minimum(), value() == maximum()};
}
