#pragma once

// The icon as files for the desktop's icon theme.

#include <QImage>
#include <QString>

namespace art {

// The icon at size x size, scaled from the 32 x 32 drawing by repeating or
// dropping pixels, never blending them.
QImage scaledIcon(const QImage& icon, int size);

// The icon as a pixel-exact SVG: one crisp-edged rectangle per horizontal run
// of equal pixels, transparent pixels left out.
QString iconSvg(const QImage& icon);

} // namespace art
