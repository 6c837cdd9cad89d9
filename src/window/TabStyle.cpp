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

namespace {

// What shows beneath the page in the dark appearance: clearly darker than the window, or
// lighter where the window is nearly black, so that the selected tab (the window's colour)
// stands out from the others.
QColor underPageBackground(const QColor& window)
{
    constexpr double step = 0.07;
    const double lightness = window.lightnessF();
    return windowcolors::grey(lightness >= step ? lightness - step : lightness + step);
}

} // namespace

TabColors tabColors(const QPalette& palette, bool selected)
{
    const bool dark = isDarkAppearance(palette);
    const QColor window = palette.color(QPalette::Window);
    const QColor unselected = dark ? underPageBackground(window) : windowcolors::grey(2.0 / 3.0);
    return {selected ? window : unselected, windowcolors::gridLine(palette), palette.color(QPalette::WindowText)};
}

TabColors barColors(const QPalette& palette)
{
    TabColors colors = tabColors(palette, false);
    colors.title = QColor();
    return colors;
}

QFont titleFont() { return QApplication::font(); }

} // namespace tabstyle
