#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QStringView>

class QWidget;

namespace platform {

// The fonts the windows were designed with; the application maps them to
// free look-alikes where they are missing.
inline constexpr QStringView ComicFamily = u"Comic Sans MS";
inline constexpr QStringView GothicFamily = u"ＭＳ Ｐゴシック";

// A font as the designs give it: family, height in pixels, style.
struct FontDesign
{
    QStringView family;
    int pixelSize{};
    bool bold{};
    bool italic{};
};

QFont makeFont(const FontDesign& design);

// The lettering of the desk and the rank board: italic "Comic Sans MS".
inline QFont comicItalic(int pixelSize, bool bold = false)
{
    return makeFont({ComicFamily, pixelSize, bold, true});
}

// Sets one colour of a widget's palette; its children inherit it.
void setColor(QWidget* widget, QPalette::ColorRole role, QColor colour);

} // namespace platform
