#include "window/TabStyle.h"

#include "window/Appearance.h"

#include <QApplication>

namespace tabstyle {

QRectF titleFrame(const QRectF& tab, bool withIcon)
{
    const double inset = tab.height() / 3 + 0.5;
    const double icon = withIcon ? iconSide + 4 : 0;
    return {tab.x() + inset + icon, tab.y() + 4, tab.width() - 2 * inset - icon, tab.height() - 6};
}

std::pair<QRectF, QRectF> iconFrames(const QSizeF& tabSize)
{
    return {QRectF(tabSize.height() / 3 + 0.5, 4, iconSide, iconSide),
            QRectF(tabSize.width() / 2 - iconSide / 2, 4, iconSide, iconSide)};
}

QRectF rightBorder(const QRectF& tab) { return {tab.x() + tab.width() - 1, tab.y(), 1, tab.height()}; }

QRectF lowerBorder(const QRectF& rect) { return {rect.x(), rect.y() + rect.height() - 1, rect.width(), 1}; }

TabColors tabColors(const QPalette& palette, bool selected)
{
    const bool dark = isDarkAppearance(palette);
    const QColor border = dark ? windowcolors::grey(0.25) : palette.color(QPalette::Mid);
    const QColor unselected = dark ? palette.color(QPalette::Dark) : windowcolors::grey(2.0 / 3.0);
    return {selected ? palette.color(QPalette::Window) : unselected, border, palette.color(QPalette::WindowText)};
}

TabColors barColors(const QPalette& palette)
{
    TabColors colors = tabColors(palette, false);
    colors.title = QColor();
    return colors;
}

QFont titleFont() { return QApplication::font(); }

} // namespace tabstyle
