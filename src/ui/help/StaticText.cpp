/*
 * Wraps a text within the widget's width and paints it line by line. Painting, measuring and
 * listing the lines each build a fresh QTextLayout and hand it to layOut(), so all of them break
 * the text by the same rules. No layout is kept between calls, so a new font or width counts from
 * the next call on.
 */
#include "ui/help/StaticText.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace help {

namespace {

class StaticTextAccessible : public QAccessibleWidget
{
public:
    explicit StaticTextAccessible(StaticText* text)
        : QAccessibleWidget(text, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        // A name set on the widget itself wins over the shown text.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const StaticText*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

StaticText::StaticText(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text{text}
{
    setAutoFillBackground(true);
}

QAccessibleInterface* StaticText::createAccessibleInterface()
{
    return new StaticTextAccessible(this);
}

QStringList StaticText::lines() const
{
    QTextLayout layout(m_text, font(), this);
    layOut(layout, font(), width());
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i)
        lines.append(m_text.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength()));
    return lines;
}

QSize StaticText::textSize() const
{
    return textSize(m_text, font(), width());
}

QSize StaticText::textSize(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    layOut(layout, font, width);
    qreal widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
    // Fractions are rounded up so that no glyph is cut: a widest line of 100.2 gives 101, and
    // three lines with a spacing of 15 give a height of 45.
    return {static_cast<int>(std::ceil(widest)), layout.lineCount() * QFontMetrics(font).lineSpacing()};
}

void StaticText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    QTextLayout layout(m_text, font(), this);
    layOut(layout, font(), width());
    layout.draw(&painter, QPointF());
}

void StaticText::layOut(QTextLayout& layout, const QFont& font, int width)
{
    QTextOption option(Qt::AlignLeft);
    // Breaks fall between words only, so a single word wider than the box runs past it, and
    // textSize() can then report more than the given width.
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const int lineSpacing = QFontMetrics(font).lineSpacing();
    layout.beginLayout();
    for (int top = 0;; top += lineSpacing) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides how much text the line takes, and with it where the next createLine()
        // starts, so it must be set within the loop.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top));
    }
    layout.endLayout();
}

} // namespace help
