#pragma once

#include "ui/platform/Accessible.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QTextLayout;

namespace help {

// A static text that keeps its box, shows the window's colour behind its text
// and wraps the text within the box's width, one line per line spacing of its
// font. (QLabel sets lines a pixel or so
// further apart than that, so a box made for three lines would cut the third.)
// A screen reader reads it as a label: its text is its name.
class StaticText : public QWidget, public platform::AccessibleWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    StaticText(const QString& text, QWidget* parent);

    const QString& text() const { return m_text; }

    // The text as it is wrapped, one entry per line.
    QStringList lines() const;

    // The width of the widest wrapped line and the height of all lines.
    QSize textSize() const;

    // The same for any text set in the font and wrapped within the width.
    static QSize textSize(const QString& text, const QFont& font, int width);

    QAccessibleInterface* createAccessibleInterface() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static void layOut(QTextLayout& layout, const QFont& font, int width);

    QString m_text;
};

} // namespace help
