/*
 * Adds colours, a selected state and clicks to a QLabel. Mouse and keyboard both end in click(),
 * which emits clicked(). For the mouse, m_pressed carries a left press over to its release, and a
 * double-click clears it.
 */
#include "ui/platform/TagLabel.h"
#include "ui/platform/Announce.h"
#include "ui/platform/Look.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

TagLabel::TagLabel(QWidget* parent)
    : QLabel(parent)
{
    // Without this the label would not paint its own Window colour, and setBackgroundColor() would
    // have no visible effect.
    setAutoFillBackground(true);
}

void TagLabel::setColors(QColor background, QColor text)
{
    setBackgroundColor(background);
    setTextColor(text);
}

void TagLabel::setBackgroundColor(QColor background)
{
    setColor(this, QPalette::Window, background);
}

void TagLabel::setTextColor(QColor text)
{
    setColor(this, QPalette::WindowText, text);
}

QColor TagLabel::backgroundColor() const
{
    return palette().color(QPalette::Window);
}

QColor TagLabel::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void TagLabel::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    QAccessible::State changed;
    // Names the flag that changed; m_selected is already updated for a reader that asks for the
    // value.
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void TagLabel::announceFocus()
{
    // The qualifier is needed, since the member of the same name hides the free function.
    platform::announceFocus(this);
}

void TagLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_selectable && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TagLabel::mousePressEvent(QMouseEvent* event)
{
    // A press of another button also cancels a left press that is still held.
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TagLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends press, release, double-click, release: the last release then finds no press and
    // emits nothing.
    m_pressed = false;
    event->accept();
}

// A click is a left press and release on the label, as with a button.
void TagLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool isClick = m_pressed && event->button() == Qt::LeftButton
                         && rect().contains(event->position().toPoint());
    // Reset before click(), so handlers of clicked() run with the press already finished.
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (isClick)
        click();
}

} // namespace platform
