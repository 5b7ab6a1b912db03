/*
 * Row-level drawing on 32-bit images, with corner shapes tested by folding each point into the
 * top-left quarter.
 */
#include "art/Pixels.h"

#include <algorithm>

namespace art::pixels {

QPoint foldToTopLeft(QPoint point, const QRect& rect)
{
    // In a rect spanning 0 to 63, x = 60 folds to min(60, 3) = 3.
    return {std::min(point.x() - rect.left(), rect.right() - point.x()),
            std::min(point.y() - rect.top(), rect.bottom() - point.y())};
}

bool RoundedRect::contains(QPoint point) const
{
    if (!rect.contains(point))
        return false;
    const QPoint folded = foldToTopLeft(point, rect);
    const auto rowFromEdge = static_cast<std::size_t>(folded.y());
    // With cut {5, 3}, row 0 starts at column 5; from row 2 on nothing is cut.
    return rowFromEdge >= cut.size() || folded.x() >= cut[rowFromEdge];
}

void fillRun(QImage& image, int x, int y, int width, QRgb colour)
{
    // Nothing is clipped: the caller keeps the run inside the image.
    QRgb* const start = row(image, y) + x;
    std::fill(start, start + width, colour);
}

void copyImage(QImage& target, QPoint origin, const QImage& source)
{
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        std::copy(from, from + source.width(), row(target, origin.y() + y) + origin.x());
    }
}

} // namespace art::pixels
