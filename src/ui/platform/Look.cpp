/*
 * Turns a design's values into Qt fonts and palette entries; heights are in pixels, so the
 * screen's DPI does not change them.
 */
#include "ui/platform/Look.h"

#include <QWidget>

namespace platform {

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
    // Changing a copy keeps the palette's other colours.
    QPalette colours = widget->palette();
    colours.setColor(role, colour);
    widget->setPalette(colours);
}

} // namespace platform
