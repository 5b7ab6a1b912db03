#pragma once

#include "core/rules/Scoring.h"

namespace rules {

// The boxes' names as the score sheet shows them, top to bottom.
inline constexpr const char* NumberBoxNames[NumberBoxCount] = {"Star", "Dues", "Trys", "Fours", "Fives", "Sixes"};
inline constexpr const char* VelmoBoxNames[VelmoBoxCount] = {
    "Tow Pair Same Color",   "Three of A Kind", "Straight", "Flush", "Full House",
    "Full House Same Color", "Four of A Kind",  "CHAOS",    "VELMOS"};

} // namespace rules
