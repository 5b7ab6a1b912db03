#pragma once

// What the help and version windows share: their fonts and colours, and the
// small steps that give a control its look.

#include "art/Palette.h"
#include "ui/platform/Look.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringView>

class QWidget;

namespace help {

using art::BoardColor;
using platform::ComicFamily;
using platform::FontDesign;
using platform::GothicFamily;
using platform::makeFont;
using platform::setColor;

// Keeps the English names in a Japanese text ("1st Roll", "Velmo Section",
// "Game (G)") whole on one line: a blank between two ASCII letters, digits or
// brackets becomes a no-break space.
QString keepNamesWhole(QStringView text);

// Paints the widget's whole area in the colour before its children draw.
void fillBackground(QWidget* widget, QColor colour);

} // namespace help
