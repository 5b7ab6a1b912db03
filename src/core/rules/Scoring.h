#pragma once

#include "core/rules/OneBased.h"

namespace rules {

inline constexpr int DiceCount = 5;
inline constexpr int FaceKinds = 6;
inline constexpr int NumberBoxCount = 6;
inline constexpr int VelmoBoxCount = 9;
inline constexpr int StarFace = 1;

// Velmo boxes by number, top to bottom on the sheet.
enum VelmoBox : int {
    TwoPairSameColor = 1,
    ThreeOfAKind,
    Straight,
    Flush,
    FullHouse,
    FullHouseSameColor,
    FourOfAKind,
    Chaos,
    Velmos,
};

using Dice = OneBased<int, DiceCount>;        // the face in each slot, 1..6
using FaceCounts = OneBased<int, FaceKinds>;  // how many dice show each face

// What every box of the sheet would score with the dice as they lie.
struct Potentials
{
    OneBased<int, NumberBoxCount> number;
    OneBased<int, VelmoBoxCount> velmo;

    friend bool operator==(const Potentials&, const Potentials&) = default;
};

FaceCounts countFaces(const Dice& dice);

// Twice the number of stars, or 1 when no star shows.
int starMultiplier(const FaceCounts& counts);

// The pips of the dice showing 2 to 6, times the star multiplier.
int handValue(const Dice& dice, const FaceCounts& counts);

// The potentials of all fifteen boxes. Every face must be 1..6.
Potentials evaluateHand(const Dice& dice);

// The Number Section's bonus: exactly one band pays, by the raw total alone.
struct NumberBonus
{
    int band1{};  // 63..70
    int band2{};  // 71..78
    int band3{};  // 79 and up

    int total() const { return band1 + band2 + band3; }
};

NumberBonus numberBonus(int rawTotal);

} // namespace rules
