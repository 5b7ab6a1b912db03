#pragma once

#include "core/game/Sheet.h"

#include <cstdint>

namespace strategy {

// The engine numbers the fifteen boxes 0..14 in sheet order.
inline constexpr int BoxCount = game::SheetBoxCount;

// A set of boxes, one bit per box index.
using BoxMask = std::uint16_t;

inline constexpr BoxMask NoBoxes = 0;
inline constexpr BoxMask AllBoxes = (1u << BoxCount) - 1;
inline constexpr BoxMask NumberBoxMask = (1u << rules::NumberBoxCount) - 1;

constexpr BoxMask boxBit(int box)
{
    return static_cast<BoxMask>(1u << box);
}

constexpr bool isFixed(BoxMask fixed, int box)
{
    return (fixed & boxBit(box)) != 0;
}

// Whether the fixed Number boxes can add up to this raw total: each holds
// its face times zero to five dice.
bool canReachNumberTotal(BoxMask fixed, int numberTotal);

} // namespace strategy
