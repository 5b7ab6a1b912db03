/*
 * Turns font designs into fonts, recolours widgets and ties words together with no-break spaces. A
 * palette is copied, changed in one role and set back, so its other colours stay as they were.
 */
#include "help/Design.h"

#include <QWidget>

namespace help {

QFont makeFont(const FontDesign& design)
{
    QFont font(design.family.toString());
    font.setPixelSize(design.pixelSize);
    font.setBold(design.bold);
    font.setItalic(design.italic);
    return font;
}

void setColor(QWidget* widget, QPalette::ColorRole role, QColor colour)
{
    QPalette colours = widget->palette();
    colours.setColor(role, colour);
    widget->setPalette(colours);
}

QString keepNamesWhole(QStringView text)
{
    const auto isNamePart = [](QChar c) {
        return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'(' || c == u')');
    };
    QString kept = text.toString();
    // Both ends are skipped so that each blank has two neighbours; texts under three characters
    // pass unchanged.
    for (qsizetype i = 1; i + 1 < kept.size(); ++i) {
        if (kept[i] == u' ' && isNamePart(kept[i - 1]) && isNamePart(kept[i + 1]))
            kept[i] = QChar::Nbsp;
    }
    return kept;
}

void fillBackground(QWidget* widget, QColor colour)
{
    setColor(widget, QPalette::Window, colour);
    widget->setAutoFillBackground(true);
}

} // namespace help
