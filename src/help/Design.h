#pragma once

// What the help and version windows share: their fonts and colours, and the
// small steps that give a control its look.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringView>

class QWidget;

namespace help {

// The fonts the windows ask for; the application maps them to free
// look-alikes where they are missing.
inline constexpr QStringView GothicFamily = u"ＭＳ Ｐゴシック";
inline constexpr QStringView ComicFamily = u"Comic Sans MS";

// The green of the game's board, behind both help windows.
inline constexpr QColor BoardColor{96, 160, 48};

struct FontDesign
{
    QStringView family;
    int pixelSize{};
    bool bold{};
    bool italic{};
};

QFont makeFont(const FontDesign& design);

// Sets one colour of a widget's palette; its children inherit it.
void setColor(QWidget* widget, QPalette::ColorRole role, QColor colour);

// Keeps the English names in a Japanese text ("1st Roll", "Velmo Section",
// "Game (G)") whole on one line: a blank between two ASCII letters, digits or
// brackets becomes a no-break space.
QString keepNamesWhole(QStringView text);

// Paints the widget's whole area in the colour before its children draw.
void fillBackground(QWidget* widget, QColor colour);

} // namespace help
