#pragma once

#include "core/rules/Scoring.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The score sheet's vocabulary, shared by the game, the strategy engine, the
// simulation, the coach and the windows: the two sections, the boxes in
// sheet order with their names, and the totals with the Number Section's
// bonus. Written once, so that the game and the advice about it cannot
// number the boxes differently.
namespace game {

inline constexpr int NumberSection = 1;
inline constexpr int VelmoSection = 2;

// How many boxes each section has; 0 for anything that is not a section.
constexpr int boxCount(int section)
{
    return section == NumberSection ? rules::NumberBoxCount
         : section == VelmoSection  ? rules::VelmoBoxCount
                                    : 0;
}

constexpr bool isBox(int section, int box)
{
    return box >= 1 && box <= boxCount(section);
}

// A box of the sheet, by section and box number (1 at the top).
struct BoxRef
{
    int section{};
    int box{};

    friend bool operator==(const BoxRef&, const BoxRef&) = default;
};

// Sheet order numbers the fifteen boxes from 0: the Number Section's top to
// bottom, then the Velmo Section's. The strategy engine numbers them so too.
inline constexpr int SheetBoxCount = rules::NumberBoxCount + rules::VelmoBoxCount;

constexpr bool inNumberSection(int index)
{
    return index < rules::NumberBoxCount;
}

constexpr BoxRef boxAt(int index)
{
    return inNumberSection(index) ? BoxRef{NumberSection, index + 1}
                                  : BoxRef{VelmoSection, index - rules::NumberBoxCount + 1};
}

constexpr int sheetIndex(BoxRef box)
{
    return box.section == NumberSection ? box.box - 1 : rules::NumberBoxCount + box.box - 1;
}

// Every box, in sheet order.
inline constexpr std::array<BoxRef, SheetBoxCount> SheetOrder = [] {
    std::array<BoxRef, SheetBoxCount> order{};
    for (int index = 0; index < SheetBoxCount; ++index)
        order[static_cast<std::size_t>(index)] = boxAt(index);
    return order;
}();

// A game fixes one box a turn: the turn in play, or to be played next, once
// this many boxes are fixed; 1..15, and 16 once the game is over.
constexpr int turnWith(int fixedBoxes)
{
    return fixedBoxes + 1;
}

// The boxes' names as the sheet shows them, top to bottom.
inline constexpr std::array<const char*, rules::NumberBoxCount> NumberBoxNames{
    "Star", "Dues", "Trys", "Fours", "Fives", "Sixes"};
inline constexpr std::array<const char*, rules::VelmoBoxCount> VelmoBoxNames{
    "Tow Pair Same Color", "Three of A Kind", "Straight", "Flush", "Full House",
    "Full House Same Color", "Four of A Kind", "CHAOS", "VELMOS"};

constexpr const char* boxName(BoxRef box)
{
    const auto row = static_cast<std::size_t>(box.box - 1);
    return box.section == NumberSection ? NumberBoxNames[row] : VelmoBoxNames[row];
}

constexpr const char* boxName(int index)
{
    return boxName(boxAt(index));
}

// The sheet order number of the box shown by this name, spelt as the sheet
// spells it; none for any other text.
constexpr std::optional<int> boxNamed(std::string_view name)
{
    for (int index = 0; index < SheetBoxCount; ++index)
        if (name == boxName(index))
            return index;
    return std::nullopt;
}

// A box's name as it is meant, for what is said rather than shown: the sheet
// keeps its one misspelling on purpose ("Dues" and "Trys" are names of their
// own).
constexpr const char* boxMeaning(BoxRef box)
{
    return box.section == VelmoSection && box.box == 1 ? "Two Pair Same Color" : boxName(box);
}

// What the box would score, among the potentials of all fifteen.
constexpr int potentialOf(const rules::Potentials& potentials, BoxRef box)
{
    return box.section == NumberSection ? potentials.number[box.box] : potentials.velmo[box.box];
}

constexpr int potentialOf(const rules::Potentials& potentials, int index)
{
    return potentialOf(potentials, boxAt(index));
}

// Adds a box's score to the raw sum of its own section: the Number Section's
// before its bonus, or the Velmo Section's.
constexpr void addToSection(BoxRef box, int score, int& numberSum, int& velmoSum)
{
    (box.section == NumberSection ? numberSum : velmoSum) += score;
}

constexpr void addToSection(int index, int score, int& numberSum, int& velmoSum)
{
    addToSection(boxAt(index), score, numberSum, velmoSum);
}

// The totals as the sheet shows them.
struct Totals
{
    std::int32_t NumberRaw{};
    std::array<std::int32_t, rules::BonusBandCount> Bonus{};
    std::int32_t NumberTotal{};  // with the bonus
    std::int32_t VelmoTotal{};
    std::int32_t GameTotal{};

    friend bool operator==(const Totals&, const Totals&) = default;
};

// The totals of two section sums: the bonus is paid on the Number Section's
// raw total alone.
Totals totalsOf(int numberRaw, int velmoTotal);

} // namespace game
