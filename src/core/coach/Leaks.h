#pragma once

#include "core/game/Sheet.h"

#include <QString>

#include <array>
#include <cstddef>
#include <span>
#include <type_traits>

namespace coach {

// Where a game's cost went: every decision's cost counted once in each of
// the four splits, so each adds up to the game's cost.
struct Leaks
{
    enum Kind : std::size_t { Keep, Box, KindCount };
    enum Race : std::size_t { InTheRace, OutOfTheRace, RaceCount };

    // By the roll the choice followed: the turn's 1st, 2nd or 3rd.
    std::array<double, rules::RollsPerTurn> byRoll{};
    // Throwing dice again, or fixing a box.
    std::array<double, KindCount> byKind{};
    // By the box the choice's turn ended in, by sheet index.
    std::array<double, game::SheetBoxCount> byBox{};
    // Whether a better Number Section bonus was still to be won.
    std::array<double, RaceCount> byBonusRace{};

    friend bool operator==(const Leaks&, const Leaks&) = default;
};

// The four splits by the names a record gives them, each with its parts in
// order and their names; of a const Leaks, read only.
template <typename LeaksType>
auto splitsOf(LeaksType& leaks)
{
    using Figure = std::conditional_t<std::is_const_v<LeaksType>, const double, double>;
    struct Split
    {
        const char* name;
        std::span<Figure> parts;
        const char* (*partName)(std::size_t part);
    };
    return std::array<Split, 4>{{
        {"byRoll", leaks.byRoll, [](std::size_t part) { return std::array{"1st", "2nd", "3rd"}[part]; }},
        {"byKind", leaks.byKind, [](std::size_t part) { return std::array{"keep", "box"}[part]; }},
        {"byBox", leaks.byBox, [](std::size_t part) { return game::boxName(static_cast<int>(part)); }},
        {"byBonusRace", leaks.byBonusRace,
         [](std::size_t part) { return std::array{"inTheRace", "outOfTheRace"}[part]; }},
    }};
}

// A split of the leaks in words, each part by what the player calls it:
// "1st 21.53, 2nd 62.04, 3rd 111.47", "keeps 83.57, boxes 111.47", "bonus
// at stake 130.37, not 64.67".
enum class LeakSplit { ByRoll, ByKind, ByBonusRace };
QString leakPartsText(const Leaks& leaks, LeakSplit split);

// The boxes whose turns cost most, costliest first, as many as given and
// only those that cost anything: "Full House 63.99, Four of A Kind 51.61".
// Nothing when no turn cost anything.
QString costliestBoxesText(const Leaks& leaks, std::size_t count);

} // namespace coach
