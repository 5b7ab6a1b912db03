/*
 * Makes Return and the keypad's Enter click the focused button and leaves other keys to
 * QPushButton.
 */
#include "ui/platform/Button.h"

#include <QKeyEvent>

namespace platform {

Button::Button(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    // A push button inside a QDialog is auto-default unless told otherwise.
    setAutoDefault(false);
    setDefault(false);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace platform
