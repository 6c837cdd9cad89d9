#include "window/DocumentTabBar.h"

#include "window/TabStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSignalBlocker>

#include <cmath>

DocumentTabBar::DocumentTabBar(QWidget* parent) : QTabBar(parent)
{
    setMovable(false);
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideRight);
    setFont(tabstyle::titleFont());
    setAutoFillBackground(false);
}

QString DocumentTabBar::escapedTitle(const QString& title)
{
    QString escaped = title;
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void DocumentTabBar::setTitles(const std::vector<QString>& titles, int selectedIndex)
{
    // Adding and removing tabs moves the current tab; none of that is the user's choice.
    const QSignalBlocker blocker(this);
    while (count() > static_cast<int>(titles.size()))
        removeTab(count() - 1);
    for (int index = 0; index < static_cast<int>(titles.size()); ++index) {
        if (index < count())
            setTabText(index, escapedTitle(titles[static_cast<std::size_t>(index)]));
        else
            addTab(escapedTitle(titles[static_cast<std::size_t>(index)]));
    }
    if (selectedIndex >= 0 && selectedIndex < count())
        setCurrentIndex(selectedIndex);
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

QSize DocumentTabBar::minimumTabSizeHint(int index) const { return tabSizeHint(index); }

void DocumentTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const tabstyle::TabColors bar = tabstyle::barColors(palette());
    painter.fillRect(rect(), bar.background);
    painter.fillRect(tabstyle::lowerBorder(rect()), bar.border);
    for (int index = 0; index < count(); ++index) {
        const QRectF tab = tabRect(index);
        if (!tab.intersects(rect()))
            continue;
        const tabstyle::TabColors colors = tabstyle::tabColors(palette(), index == currentIndex());
        painter.fillRect(tab, colors.background);
        painter.fillRect(tabstyle::rightBorder(tab), colors.border);
        painter.fillRect(tabstyle::lowerBorder(tab), bar.border);
        const QRectF title = tabstyle::titleFrame(tab, false);
        painter.setPen(colors.title);
        // The shown text is the title itself, "&&" back to "&".
        QString text = tabText(index);
        text.replace(QLatin1String("&&"), QLatin1String("&"));
        const QString elided = QFontMetricsF(font()).elidedText(text, Qt::ElideRight, title.width());
        painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, elided);
    }
}
