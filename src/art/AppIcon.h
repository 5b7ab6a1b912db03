#pragma once

#include <QImage>

namespace art {

// The application icon: 32 x 32, one die with six red pips, transparent
// outside the die.
QImage drawAppIcon();

} // namespace art
