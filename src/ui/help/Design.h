#pragma once

// What the help and version windows share: their fonts and colours, and the
// small steps that give a control its look.

#include "ui/Palette.h"
#include "ui/platform/Look.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringView>

class QWidget;

namespace help {

using palette::BoardColor;
using platform::ComicFamily;
using platform::FontDesign;
using platform::GothicFamily;
using platform::makeFont;
using platform::setColor;

// Keeps the English names in a Japanese text ("1st Roll", "Velmo Section",
// "Game (G)") whole on one line: a blank between two ASCII letters, digits or
// brackets becomes a no-break space.
QString keepNamesWhole(QStringView text);

// Keeps the names quoted in an English text ("Full House Same Color") whole
// on one line.
QString keepQuotedNamesWhole(QStringView text);

// A Japanese source text as the windows were designed with it, English
// names kept whole.
QString designedText(const char* source);

// What a window shows for a source text of its context: the translation of
// the language in use, or else the designed Japanese text; either way with
// its names kept whole.
QString shownText(const char* context, const char* source);

// Paints the widget's whole area in the colour before its children draw.
void fillBackground(QWidget* widget, QColor colour);

} // namespace help
