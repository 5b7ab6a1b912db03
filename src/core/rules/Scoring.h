#pragma once

#include "core/rules/OneBased.h"

#include <array>
#include <limits>

namespace rules {

inline constexpr int DiceCount = 5;
inline constexpr int FaceKinds = 6;
inline constexpr int NumberBoxCount = 6;
inline constexpr int VelmoBoxCount = 9;
inline constexpr int StarFace = 1;
// A turn throws the dice at most this often before a box must be fixed.
inline constexpr int RollsPerTurn = 3;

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
using SlotSet = OneBased<bool, DiceCount>;    // a flag for each slot

// What every box of the sheet would score with the dice as they lie.
struct Potentials
{
    OneBased<int, NumberBoxCount> number;
    OneBased<int, VelmoBoxCount> velmo;

    friend bool operator==(const Potentials&, const Potentials&) = default;
};

// A blank slot (0) counts for no face.
FaceCounts countFaces(const Dice& dice);

// Twice the number of stars, or 1 when no star shows.
int starMultiplier(const FaceCounts& counts);

// The pips of the dice showing 2 to 6, times the star multiplier.
int handValue(const Dice& dice, const FaceCounts& counts);

// The potentials of all fifteen boxes. The game evaluates only rolled dice;
// a blank slot adds nothing.
Potentials evaluateHand(const Dice& dice);

// The Number Section's bonus bands: a raw total from low to high earns the
// band's bonus. Exactly one band pays, by the raw total alone; they never add up.
struct BonusBand
{
    int low;
    int high;  // Unbounded for the last band
    int bonus;
};

inline constexpr int Unbounded = std::numeric_limits<int>::max();
inline constexpr int BonusBandCount = 3;
inline constexpr std::array<BonusBand, BonusBandCount> BonusBands{{
    {63, 70, 35},
    {71, 78, 55},
    {79, Unbounded, 75},
}};

// What each band pays for one raw total: the bonus of the band it lies in, 0
// for the others.
struct NumberBonus
{
    std::array<int, BonusBandCount> bands{};

    int total() const;
};

NumberBonus numberBonus(int rawTotal);

} // namespace rules
