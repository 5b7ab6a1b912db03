#include "ui/platform/ImageControl.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace platform {

ImageControl::ImageControl(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageControl::createPicture()
{
    m_picture = QImage(size(), QImage::Format_RGB32);
    m_picture.fill(Qt::black);
}

void ImageControl::setAccessibleParts(std::vector<AccessiblePart> parts)
{
    const std::vector<AccessiblePart> before = std::exchange(m_parts, std::move(parts));
    // Without a screen reader nobody hears; the interfaces are then not even made.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* const board = QAccessible::queryAccessibleInterface(this);
    if (!board)
        return;
    for (std::size_t i = 0; i < std::min(before.size(), m_parts.size()); ++i) {
        QAccessibleInterface* const part = board->child(static_cast<int>(i));
        if (before[i].name != m_parts[i].name) {
            QAccessibleEvent event(part, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
        if (before[i].checked != m_parts[i].checked) {
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent event(part, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void ImageControl::click(QPoint at)
{
    emit mouseDown(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
    emit mouseUp(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
}

void ImageControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(event->rect(), m_picture, event->rect());
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit mouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void ImageControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit mouseMove(event->modifiers(), at.x(), at.y());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit mouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

} // namespace platform
