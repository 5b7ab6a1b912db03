#include "ui/help/Design.h"

#include <QCoreApplication>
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

QString keepQuotedNamesWhole(QStringView text)
{
    QString kept = text.toString();
    bool quoted = false;
    for (QChar& c : kept) {
        if (c == u'"')
            quoted = !quoted;
        else if (quoted && c == u' ')
            c = QChar::Nbsp;
    }
    return kept;
}

QString designedText(const char* source)
{
    return keepNamesWhole(QString::fromUtf8(source));
}

// Japanese sets no blanks between words, so there a blank only parts the
// words of an English name; a translation wraps at its blanks as usual.
QString shownText(const char* context, const char* source)
{
    const QString translated = QCoreApplication::translate(context, source);
    return translated == QString::fromUtf8(source) ? designedText(source) : keepQuotedNamesWhole(translated);
}

void fillBackground(QWidget* widget, QColor colour)
{
    setColor(widget, QPalette::Window, colour);
    widget->setAutoFillBackground(true);
}

} // namespace help
