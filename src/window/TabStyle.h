#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRectF>

#include <utility>

// How the tabs of a document window look: flat tabs between 80 and 180 pixels wide, a 1-pixel
// border on the right of every tab and along the strip's lower edge, colours from the palette
// so that they follow the light and dark appearance. Pure functions, asked on every paint.
namespace tabstyle {

inline constexpr double minimumTabWidth = 80;
inline constexpr double maximumTabWidth = 180;
inline constexpr double recommendedBarHeight = 40;
inline constexpr double iconSide = 20;

// Where a tab's title goes within the tab's rectangle, with room for an icon or without.
QRectF titleFrame(const QRectF& tab, bool withIcon);
// The two icon places of a tab of the size: left, and centred.
std::pair<QRectF, QRectF> iconFrames(const QSizeF& tabSize);
// The 1-pixel lines of a tab: along its right edge and along its lower edge.
QRectF rightBorder(const QRectF& tab);
QRectF lowerBorder(const QRectF& rect);

struct TabColors {
    QColor background;
    QColor border;
    QColor title;
};
TabColors tabColors(const QPalette& palette, bool selected);
// The strip behind the tabs: its background and its lower edge's colour.
TabColors barColors(const QPalette& palette);
// The arrows that move the tabs in view, drawn on the strip's background.
QColor arrowColor(const QPalette& palette, bool enabled);
QFont titleFont();

} // namespace tabstyle
