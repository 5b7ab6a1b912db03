#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

// The contrast of two colours as WCAG 2 defines it, from their relative
// luminance: 1 for equal colours, 21 for black on white. Text must reach
// 4.5 against its background, the parts of a picture that tell something 3.
inline double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

inline double contrastRatio(const QColor& one, const QColor& other)
{
    const double a = relativeLuminance(one);
    const double b = relativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
