/*
 * Undoes the sRGB curve of each channel, weighs the results into one luminance, and compares two
 * luminances.
 */
#include "gui/colour_contrast.h"

#include <QColor>

#include <algorithm>
#include <cmath>

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // Dividing the larger by the smaller makes the order of the arguments irrelevant; white on
    // black gives 1.05 / 0.05.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
