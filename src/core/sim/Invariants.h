#pragma once

#include "core/sim/GameView.h"
#include "core/sim/PlayerAction.h"

#include <optional>
#include <string>

namespace sim {

// Checks the invariants of a game after every action of a player, on what
// the player sees:
// - at most one box is chosen, and no die is marked while one is;
// - after a roll every open box shows the rules' score for the dice;
// - a fixed box keeps its score until the sheet is cleared;
// - the totals are the sums of the chosen and fixed boxes plus the bonus of
//   the Number Section's band (a box released by a click on a die stays
//   counted until the next choice);
// - a game ends after exactly fifteen boxes were fixed, with none open.
// It remembers what it needs of the views before.
class InvariantChecker
{
public:
    // The broken invariant, described; nothing when all hold.
    std::optional<std::string> check(const GameView& view, const PlayerAction& action);

private:
    std::optional<std::string> checkSheet(const GameView& view) const;
    std::optional<std::string> checkHistory(const GameView& view, const PlayerAction& action);
    std::optional<std::string> checkTotals(const GameView& view) const;

    std::optional<GameView> m_previous;
    int m_fixedThisGame{};
    bool m_totalsMayLag{};
};

// The totals the boxes call for: the chosen and fixed ones count.
game::Totals expectedTotals(const GameView& view);

} // namespace sim
