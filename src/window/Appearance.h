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
inline QColor rowNumberText(const QPalette& palette) { return palette.color(QPalette::Text); }
inline QColor rowTableBackground(const QPalette& palette)
{
    return isDarkAppearance(palette) ? grey(0.189) : QColor::fromRgbF(0.949f, 0.949f, 0.949f);
}
// The selection outline, the same in both appearances.
inline QColor highlight(const QPalette&) { return QColor::fromRgbF(0.0f, 0.478f, 1.0f); }
// The outline of the selected cell or heading: the highlight, partly see-through.
inline QColor selectionOutline(const QPalette& palette)
{
    QColor outline = highlight(palette);
    outline.setAlphaF(0.6f);
    return outline;
}
inline QColor headerText(const QPalette& palette) { return isDarkAppearance(palette) ? grey(0.781) : grey(0.3); }
inline QColor headerBackground(const QPalette& palette)
{
    return isDarkAppearance(palette) ? QColor(50, 50, 60) : QColor(240, 240, 255);
}
// The line along a heading's lower edge.
inline QColor headerBorder(const QPalette& palette)
{
    return isDarkAppearance(palette) ? QColor::fromRgbF(0.2980392f, 0.3156863f, 0.4019608f)
                                     : QColor::fromRgbF(0.5960784f, 0.6313726f, 0.8039216f);
}
inline QColor textBackground(const QPalette& palette) { return palette.color(QPalette::Base); }

// How far apart two colours are to the eye, from 1 (the same) to 21 (black and white).
double contrastRatio(const QColor& one, const QColor& other);
// `from` mixed with as little of `toward` as gives at least `ratio` against `from`; `toward`
// itself when even it falls short.
QColor mixedForContrast(const QColor& from, const QColor& toward, double ratio);

} // namespace windowcolors
