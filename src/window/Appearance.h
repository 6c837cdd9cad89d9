#pragma once

#include <QColor>
#include <QPalette>

// Whether a palette is a dark one: its window colour is darker than its text colour. (Qt 6.4
// has no call that names the desktop's colour scheme.)
inline bool isDarkAppearance(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightnessF() < palette.color(QPalette::WindowText).lightnessF();
}

// The window's own colours in the light and dark appearance.
namespace windowcolors {

inline QColor grey(double level) { return QColor::fromRgbF(float(level), float(level), float(level)); }

inline QColor cellBackground(const QPalette& palette) { return isDarkAppearance(palette) ? grey(0.16) : grey(1.0); }
// Cells beyond the table's end, shown while the selection lies there.
inline QColor temporaryCellBackground(const QPalette& palette)
{
    return isDarkAppearance(palette) ? grey(0.0) : grey(0.941);
}
inline QColor gridLine(const QPalette& palette)
{
    return isDarkAppearance(palette) ? grey(0.25) : palette.color(QPalette::Mid);
}
inline QColor windowBackground(const QPalette& palette)
{
    return isDarkAppearance(palette) ? grey(0.125) : palette.color(QPalette::Window);
}

} // namespace windowcolors
