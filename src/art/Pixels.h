#pragma once

// Pixel-exact drawing for the pictures drawn in code: no smoothing, every
// pixel set to one of a few listed colours.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <span>

namespace art::pixels {

// A rectangle whose corners are cut along a staircase: the k-th row from the
// top or the bottom edge loses cut[k] pixels at each end.
struct RoundedRect
{
    QRect rect;
    std::span<const int> cut;

    bool contains(QPoint point) const;
};

// Mirrors a point of rect into its top-left quarter, so that shapes given for
// the top-left corner serve all four.
QPoint foldToTopLeft(QPoint point, const QRect& rect);

// The pixels of a 32-bit image row.
inline QRgb* row(QImage& image, int y)
{
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

// Sets width pixels of row y from column x on.
void fillRun(QImage& image, int x, int y, int width, QRgb colour);

// Copies all of source into target with its top-left corner at origin; both
// images hold 32-bit pixels.
void copyImage(QImage& target, QPoint origin, const QImage& source);

} // namespace art::pixels
