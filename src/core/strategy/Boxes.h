#pragma once

#include "core/rules/Scoring.h"

#include <cstdint>

namespace strategy {

// The engine numbers the fifteen boxes 0..14 in sheet order: 0..5 are the
// Number boxes "Star".."Sixes", 6..14 the Velmo boxes 1..9.
inline constexpr int BoxCount = rules::NumberBoxCount + rules::VelmoBoxCount;

// A set of boxes, one bit per box index.
using BoxMask = std::uint16_t;

inline constexpr BoxMask NoBoxes = 0;
inline constexpr BoxMask AllBoxes = (1u << BoxCount) - 1;
inline constexpr BoxMask NumberBoxMask = (1u << rules::NumberBoxCount) - 1;

constexpr int numberBoxIndex(int face)
{
    return face - 1;
}

constexpr int velmoBoxIndex(int velmoBox)
{
    return rules::NumberBoxCount + velmoBox - 1;
}

constexpr bool isNumberBox(int box)
{
    return box < rules::NumberBoxCount;
}

constexpr BoxMask boxBit(int box)
{
    return static_cast<BoxMask>(1u << box);
}

constexpr bool isFixed(BoxMask fixed, int box)
{
    return (fixed & boxBit(box)) != 0;
}

// The score of a box, by engine index, among the fifteen potentials.
constexpr int boxScore(const rules::Potentials& potentials, int box)
{
    return isNumberBox(box) ? potentials.number[box + 1] : potentials.velmo[box - rules::NumberBoxCount + 1];
}

// The box's name as the sheet shows it.
constexpr const char* boxName(int box)
{
    return isNumberBox(box) ? rules::NumberBoxNames[box] : rules::VelmoBoxNames[box - rules::NumberBoxCount];
}

// Whether the fixed Number boxes can add up to this raw total: each holds
// its face times zero to five dice.
bool canReachNumberTotal(BoxMask fixed, int numberTotal);

} // namespace strategy
