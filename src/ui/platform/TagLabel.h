#pragma once

#include <QLabel>

namespace platform {

// A label that carries an integer Tag and reports a left click on itself. A
// double-click is one click: its second press is not another.
class TagLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit TagLabel(QWidget* parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Sets the background and text colours.
    void setColors(QColor background, QColor text);
    void setBackgroundColor(QColor background);
    void setTextColor(QColor text);
    QColor backgroundColor() const;
    QColor textColor() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_tag{};
    bool m_pressed{};
};

} // namespace platform
