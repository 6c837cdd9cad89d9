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

// The selected tab has the window's colour, the others one that stands apart from it for any
// eye: lighter in a dark palette, darker in a light one, just enough for a 3:1 contrast.
constexpr double tabContrast = 3.0;
// A disabled arrow stays visible on the strip, well short of an enabled one.
constexpr double disabledArrowContrast = 2.2;

} // namespace

TabColors tabColors(const QPalette& palette, bool selected)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    return {selected ? window : windowcolors::mixedForContrast(window, text, tabContrast), windowcolors::gridLine(palette), text};
}

TabColors barColors(const QPalette& palette)
{
    TabColors colors = tabColors(palette, false);
    colors.title = QColor();
    return colors;
}

QColor arrowColor(const QPalette& palette, bool enabled)
{
    const QColor text = palette.color(QPalette::WindowText);
    return enabled ? text : windowcolors::mixedForContrast(barColors(palette).background, text, disabledArrowContrast);
}

QFont titleFont() { return QApplication::font(); }

} // namespace tabstyle
