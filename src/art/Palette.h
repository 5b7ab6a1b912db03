#pragma once

#include <QColor>

namespace art {

// The green of the dice board and the desk, behind the help windows too.
inline constexpr QColor BoardColor{96, 160, 48};

} // namespace art
