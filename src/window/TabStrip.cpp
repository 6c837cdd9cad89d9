#include "window/TabStrip.h"

#include "window/ReplacedPainting.h"
#include "window/TabStyle.h"

#include <QPainter>

void paintAsTabStrip(QWidget& strip)
{
    replacePainting(strip, [](QPainter& painter, const QWidget& widget) {
        const tabstyle::TabColors colours = tabstyle::barColors(widget.palette());
        painter.fillRect(widget.rect(), colours.background);
        painter.fillRect(tabstyle::lowerBorder(widget.rect()), colours.border);
    });
}

AddTabButton::AddTabButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
}

void AddTabButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(tabstyle::lowerBorder(rect()), tabstyle::barColors(palette()).border);
}
