/*
 * Shows a stored picture, turns mouse events into signals in picture coordinates, and lets the
 * keyboard and a screen reader work on named parts of it. Keys end in click(), which emits the
 * same signals as the mouse, so listeners need no second path. m_focusedPart is the shared state:
 * Tab, the arrow keys and focus events move it through focusPart(), which also announces it.
 * createPicture() has to run once the control has its size, before anything is drawn.
 */
#include "ui/platform/ImageControl.h"

#include "ui/platform/Announce.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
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
    // Qt then does not erase the background first, so paintEvent must fill the exposed area
    // itself, which it does while the picture is as large as the control.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageControl::createPicture()
{
    // The canvas refers to m_picture itself, so it draws into the new image without being told.
    m_picture = QImage(size(), QImage::Format_RGB32);
    m_picture.fill(Qt::black);
}

void ImageControl::setAccessibleParts(std::vector<AccessiblePart> parts)
{
    // The new parts are in place before any event goes out, so a screen reader that asks back gets
    // the new names and checks.
    const std::vector<AccessiblePart> before = std::exchange(m_parts, std::move(parts));
    // Without a screen reader nobody hears; the interfaces are then not even made.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* const board = QAccessible::queryAccessibleInterface(this);
    if (!board)
        return;
    // Compares only positions both lists have: with 5 parts before and 3 now, parts 0 to 2.
    for (std::size_t i = 0; i < std::min(before.size(), m_parts.size()); ++i) {
        QAccessibleInterface* const part = board->child(static_cast<int>(i));
        if (before[i].name != m_parts[i].name) {
            QAccessibleEvent event(part, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
        if (before[i].checked != m_parts[i].checked) {
            QAccessible::State changed;
            // The event's state marks which flag changed, not its new value, so it is true for
            // unchecking too.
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

void ImageControl::focusPart(int index)
{
    // Stored even when nothing is announced, so a later focus starts from this part.
    m_focusedPart = index;
    if (!hasFocus() || !QAccessible::isActive())
        return;
    if (QAccessibleInterface* const control = QAccessible::queryAccessibleInterface(this))
        announceFocus(control->child(index));
}

void ImageControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Without parts this is -1, which the Backtab case raises to 0. Other focus reasons keep the
    // part as it was.
    const int last = static_cast<int>(m_parts.size()) - 1;
    if (event->reason() == Qt::TabFocusReason)
        m_focusedPart = 0;
    else if (event->reason() == Qt::BacktabFocusReason)
        m_focusedPart = std::max(last, 0);
    // After the focus event Qt sends for the control itself.
    QMetaObject::invokeMethod(
        this, [this] { focusPart(m_focusedPart); }, Qt::QueuedConnection);
}

bool ImageControl::focusNextPrevChild(bool next)
{
    // With 3 parts and part 2 focused, Tab gives 3, which is out of range, so the base class moves
    // the focus on to another widget.
    const int to = m_focusedPart + (next ? 1 : -1);
    if (hasFocus() && to >= 0 && to < static_cast<int>(m_parts.size())) {
        focusPart(to);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void ImageControl::keyPressEvent(QKeyEvent* event)
{
    const int count = static_cast<int>(m_parts.size());
    if (count == 0 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The list may have become shorter since the part was focused; the minimum keeps the index
        // valid.
        click(m_parts[static_cast<std::size_t>(std::min(m_focusedPart, count - 1))].rect.center());
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // The ends hold rather than wrap: Left on part 0 stays there.
        focusPart(std::clamp(m_focusedPart + (event->key() == Qt::Key_Right ? 1 : -1), 0, count - 1));
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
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
