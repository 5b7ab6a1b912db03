#pragma once

#include "core/game/Sheet.h"
#include "core/strategy/Boxes.h"

#include <initializer_list>

// Sets of boxes by their names on the sheet, for tables of positions.
constexpr strategy::BoxMask boxesNamed(std::initializer_list<const char*> names)
{
    strategy::BoxMask fixed = strategy::NoBoxes;
    for (const char* name : names)
        fixed = static_cast<strategy::BoxMask>(fixed | strategy::boxBit(*game::boxNamed(name)));
    return fixed;
}

constexpr strategy::BoxMask allBut(std::initializer_list<const char*> open)
{
    return static_cast<strategy::BoxMask>(strategy::AllBoxes & ~boxesNamed(open));
}
