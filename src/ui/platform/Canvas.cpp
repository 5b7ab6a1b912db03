/*
 * The drawing calls each open a short-lived QPainter on an image the canvas only refers to, so the
 * image must outlive it. Fill and frame end their painter before changed() runs, so the callback
 * finds the image free.
 */
#include "ui/platform/Canvas.h"

#include <QPainter>

namespace platform {

Canvas::Canvas(QImage& image, std::function<void()> onChange)
    : m_image{image}
    , m_onChange{std::move(onChange)}
{}

void Canvas::FillRect(const QRect& rect)
{
    QPainter painter(&m_image);
    painter.fillRect(rect, m_brushColor);
    painter.end();
    changed();
}

void Canvas::FrameRect(const QRect& rect)
{
    // With width 0, right() is left() - 1, and the last strip would paint a column outside the
    // rectangle.
    if (rect.isEmpty())
        return;
    QPainter painter(&m_image);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), m_brushColor);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), m_brushColor);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), m_brushColor);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), m_brushColor);
    painter.end();
    changed();
}

void Canvas::copyRect(QPoint destination, const QImage& source, const QRect& sourceRect)
{
    QPainter painter(&m_image);
    // Source mode replaces the target's pixels, alpha included, instead of blending.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(destination, source, sourceRect);
}

void Canvas::changed() const
{
    if (m_onChange)
        m_onChange();
}

} // namespace platform
