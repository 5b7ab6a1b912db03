#pragma once

#include <QPushButton>

namespace platform {

// A push button that the keyboard presses while it has the focus, with the
// space bar or with Enter, without being a dialog's default button: so it
// is drawn plain, and Enter in another control of its window never presses it.
class Button : public QPushButton
{
    Q_OBJECT

public:
    Button(const QString& text, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform
