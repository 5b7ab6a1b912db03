#pragma once

#include "core/rules/Scoring.h"

#include <cstddef>
#include <vector>

namespace game {

// One roll: the slots it threw (all five on a turn's first roll) and the
// five faces as they lay afterwards.
struct PlayedRoll
{
    rules::SlotSet thrown{};
    rules::Dice faces{};

    friend bool operator==(const PlayedRoll&, const PlayedRoll&) = default;
};

// One turn played whole: its one to three rolls and the box fixed after
// the last, by sheet index, with what it scored.
struct PlayedTurn
{
    std::vector<PlayedRoll> rolls;
    int box{};
    int score{};

    friend bool operator==(const PlayedTurn&, const PlayedTurn&) = default;
};

// The game in play as it was played: every turn whose box is fixed, and
// the rolls of the turn in play. The game keeps it, so whoever follows the
// game reads the same one, complete from the game's first roll whenever
// they came; a record of the game is its whole turns.
struct Transcript
{
    std::vector<PlayedTurn> turns;
    std::vector<PlayedRoll> rollsInPlay;

    bool finished() const;

    friend bool operator==(const Transcript&, const Transcript&) = default;
};

// The points of the turns' boxes, with the bonus they have earned.
int totalOf(const std::vector<PlayedTurn>& turns);

} // namespace game
