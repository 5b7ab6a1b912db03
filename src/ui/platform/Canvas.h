#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

namespace platform {

// A rectangle given by its bounds, right and bottom exclusive.
constexpr QRect boundsRect(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// Draws into an image the way the game's drawing code expects: a brush
// colour, filled and framed rectangles, and a pixel-exact block copy.
// Fill and frame report the change through onChange; the block copy does not.
class Canvas
{
public:
    explicit Canvas(QImage& image, std::function<void()> onChange = {});

    void setBrushColor(QColor color) { m_brushColor = color; }

    // Fills the rectangle with the brush colour.
    void FillRect(const QRect& rect);

    // A one-pixel outline in the brush colour along the inside of the rectangle.
    void FrameRect(const QRect& rect);

    // Copies sourceRect of source to destination, pixel for pixel.
    void copyRect(QPoint destination, const QImage& source, const QRect& sourceRect);

private:
    void changed() const;

    QImage& m_image;
    std::function<void()> m_onChange;
    QColor m_brushColor{Qt::white};
};

} // namespace platform
