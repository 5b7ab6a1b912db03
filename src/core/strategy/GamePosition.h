#pragma once

#include "core/game/GameState.h"
#include "core/strategy/Advice.h"

#include <optional>

// Reads the engine's positions off a game in play.
namespace strategy {

// The boxes fixed so far and what they scored.
struct SheetState
{
    BoxMask fixed{};
    int numberTotal{};
    int velmoTotal{};

    friend bool operator==(const SheetState&, const SheetState&) = default;
};

SheetState sheetStateOf(const game::GameState& state);
// The sheet the position's turn is played on.
SheetState sheetOf(const Position& position);

// The turn played on this sheet, as game::GameState::turn() tells it of a
// game in play; for the sheets of recorded games.
int turnOf(const SheetState& sheet);

// Rolls left after the roll that led to the phase: 2 in "2st Roll", 1 in
// "3rd Roll", 0 in "Select"; nothing before a turn's first roll.
std::optional<int> rollsLeftIn(int phase);

// The position after a roll, or nothing when the dice are not rolled yet.
std::optional<Position> positionOf(const game::GameState& state);

} // namespace strategy
