#pragma once

#include <QLabel>

namespace platform {

// A label that carries an integer Tag and reports a left click on itself. A
// double-click is one click: its second press is not another.
//
// A screen reader reads it as a label does, its accessible name or else its
// text. A selectable label stands for one of a set of choices, such as a box
// of the score sheet: a screen reader sees an item that is selected while
// the label says so, and whose action "Press" acts as a click. When it
// takes the focus (by Tab only: a click leaves the focus where it is), the
// space bar and Enter act as a click on it too.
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

    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable) { m_selectable = selectable; }
    bool isSelected() const { return m_selected; }
    // Tells a screen reader when the label is selected or no longer is.
    void setSelected(bool selected);
    // Moves a screen reader's attention to the label, while the keyboard
    // focus stays where it is and nothing is drawn differently.
    void announceFocus();

    // Acts as a left click on the label.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_tag{};
    bool m_pressed{};
    bool m_selectable{};
    bool m_selected{};
};

} // namespace platform
