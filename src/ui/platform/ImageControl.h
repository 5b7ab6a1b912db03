#pragma once

#include "ui/platform/Canvas.h"

#include <QImage>
#include <QWidget>

namespace platform {

// An image control: shows a picture of its own size at one image pixel per
// logical pixel, never smoothed, and reports the mouse in picture coordinates.
class ImageControl : public QWidget
{
    Q_OBJECT

public:
    explicit ImageControl(QWidget* parent = nullptr);

    // Gives the control a drawing surface of its own size.
    void createPicture();

    const QImage& picture() const { return m_picture; }
    Canvas& canvas() { return m_canvas; }

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void mouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    Canvas m_canvas{m_picture, [this] { update(); }};
};

} // namespace platform
