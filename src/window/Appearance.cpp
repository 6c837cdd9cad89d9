#include "window/Appearance.h"

#include <algorithm>
#include <cmath>

namespace windowcolors {

namespace {

double linearComponent(double component)
{
    return component <= 0.03928 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

QColor mixed(const QColor& from, const QColor& toward, double share)
{
    const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return {channel(from.red(), toward.red()), channel(from.green(), toward.green()), channel(from.blue(), toward.blue())};
}

// The relative luminance of a colour as the web's accessibility guidelines define it: 0 for
// black, 1 for white.
double relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearComponent(rgb.redF()) + 0.7152 * linearComponent(rgb.greenF()) + 0.0722 * linearComponent(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor& one, const QColor& other)
{
    const double a = relativeLuminance(one);
    const double b = relativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor mixedForContrast(const QColor& from, const QColor& toward, double ratio)
{
    if (contrastRatio(from, toward) < ratio)
        return toward.toRgb();
    // The ratio grows with the share of `toward`: halve the interval that holds the least share.
    double enough = 1;
    double tooLittle = 0;
    for (int step = 0; step < 16; ++step) {
        const double share = (enough + tooLittle) / 2;
        (contrastRatio(from, mixed(from, toward, share)) >= ratio ? enough : tooLittle) = share;
    }
    return mixed(from, toward, enough);
}

} // namespace windowcolors
