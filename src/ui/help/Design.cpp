#include "ui/help/Design.h"

#include <QWidget>

namespace help {

QString keepNamesWhole(QStringView text)
{
    const auto isNamePart = [](QChar c) {
        return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'(' || c == u')');
    };
    QString kept = text.toString();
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
