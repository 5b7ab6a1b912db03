#pragma once

#include "ui/platform/Canvas.h"

#include <QImage>
#include <QWidget>

#include <vector>

namespace platform {

// An image control: shows a picture of its own size at one image pixel per
// logical pixel, never smoothed, and reports the mouse in picture coordinates.
//
// A screen reader cannot see the picture, so the control can name the parts
// of it that the player acts on, as an image map does: each part is a check
// box over a rectangle of the picture, whose action "Toggle" acts as a left
// click at the rectangle's centre. A control with parts may take the focus
// by Tab: each part in turn then has it (Tab and Shift+Tab go through the
// parts before they leave the control, Left and Right move between them),
// and the space bar and Enter click the part that has it. Nothing is drawn
// for the focus: a screen reader is told.
class ImageControl : public QWidget
{
    Q_OBJECT

public:
    struct AccessiblePart
    {
        QString name;
        QRect rect;
        bool checked{};
    };

    explicit ImageControl(QWidget* parent = nullptr);

    // Gives the control a drawing surface of its own size.
    void createPicture();

    const QImage& picture() const { return m_picture; }
    Canvas& canvas() { return m_canvas; }

    const std::vector<AccessiblePart>& accessibleParts() const { return m_parts; }
    // Tells a screen reader which parts changed their name or check.
    void setAccessibleParts(std::vector<AccessiblePart> parts);

    // Acts as a left click at the point, in picture coordinates.
    void click(QPoint at);

    // The part (0-based) that has the focus while the control has it.
    int focusedPart() const { return m_focusedPart; }

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void mouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Gives the focus to the part and tells a screen reader.
    void focusPart(int index);

    QImage m_picture;
    Canvas m_canvas{m_picture, [this] { update(); }};
    std::vector<AccessiblePart> m_parts;
    int m_focusedPart{};
};

} // namespace platform
