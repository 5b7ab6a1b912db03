#pragma once

#include <array>
#include <ostream>

// A roll with every box's potential worked out by hand from the rules.
struct WorkedRoll
{
    std::array<int, 5> dice;
    std::array<int, 6> number;  // Star .. Sixes
    std::array<int, 9> velmo;   // boxes 1 .. 9
};

inline void PrintTo(const WorkedRoll& roll, std::ostream* out)
{
    for (const int face : roll.dice)
        *out << face;
}

// The worked examples of the rules and their edge cases, by which both the
// scoring and the sheet that shows it are checked.
inline constexpr std::array WorkedRolls = {
    // Two stars multiply the pips by four.
    WorkedRoll{{1, 1, 6, 6, 6}, {2, 0, 0, 0, 0, 18}, {72, 72, 0, 35, 87, 92, 0, 72, 0}},
    // The starred straight scores 30 times the multiplier.
    WorkedRoll{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}, {0, 0, 60, 0, 0, 0, 0, 28, 0}},
    WorkedRoll{{2, 3, 4, 5, 6}, {0, 2, 3, 4, 5, 6}, {0, 0, 30, 0, 0, 0, 0, 20, 0}},
    // Five different faces holding both the star and the 6 are no straight.
    WorkedRoll{{1, 3, 4, 5, 6}, {1, 0, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0, 0, 36, 0}},
    WorkedRoll{{1, 2, 4, 5, 6}, {1, 2, 0, 4, 5, 6}, {0, 0, 0, 0, 0, 0, 0, 34, 0}},
    // Five stars: no pips, so n is 0 and only the fixed amounts remain.
    WorkedRoll{{1, 1, 1, 1, 1}, {5, 0, 0, 0, 0, 0}, {0, 0, 0, 35, 15, 20, 25, 0, 75}},
    WorkedRoll{{4, 4, 4, 4, 4}, {0, 0, 0, 20, 0, 0}, {20, 20, 0, 35, 35, 40, 45, 20, 95}},
    WorkedRoll{{6, 6, 6, 6, 6}, {0, 0, 0, 0, 0, 30}, {30, 30, 0, 35, 45, 50, 55, 30, 105}},
    // Four of a face and a single of its partner: a flush, not a full house.
    WorkedRoll{{1, 6, 6, 6, 6}, {1, 0, 0, 0, 0, 24}, {48, 48, 0, 35, 0, 0, 73, 48, 0}},
    WorkedRoll{{2, 2, 2, 2, 5}, {0, 8, 0, 0, 5, 0}, {13, 13, 0, 35, 0, 0, 38, 13, 0}},
    WorkedRoll{{2, 2, 5, 5, 5}, {0, 4, 0, 0, 15, 0}, {19, 19, 0, 35, 34, 39, 0, 19, 0}},
    // Two pairs of different colours are no same-colour pair.
    WorkedRoll{{2, 2, 3, 3, 4}, {0, 4, 6, 4, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 14, 0}},
    WorkedRoll{{2, 2, 5, 5, 3}, {0, 4, 3, 0, 10, 0}, {17, 0, 0, 0, 0, 0, 0, 17, 0}},
    WorkedRoll{{1, 1, 1, 2, 3}, {3, 2, 3, 0, 0, 0}, {0, 30, 0, 0, 0, 0, 0, 30, 0}},
    // Three stars and a pair of 6s: the stars count as a face of their own.
    WorkedRoll{{1, 1, 1, 6, 6}, {3, 0, 0, 0, 0, 12}, {72, 72, 0, 35, 87, 92, 0, 72, 0}},
    // A full house of two colours is no same-colour full house.
    WorkedRoll{{3, 3, 3, 2, 2}, {0, 4, 9, 0, 0, 0}, {0, 13, 0, 0, 28, 0, 0, 13, 0}},
    // Dice order does not matter.
    WorkedRoll{{6, 1, 6, 1, 6}, {2, 0, 0, 0, 0, 18}, {72, 72, 0, 35, 87, 92, 0, 72, 0}},
};
