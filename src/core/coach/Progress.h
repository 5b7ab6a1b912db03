#pragma once

#include "core/coach/Leaks.h"
#include "core/coach/RecordStore.h"

#include <cstddef>
#include <optional>
#include <vector>

// Whether a player gets better, measured apart from the luck of the dice:
// the cost of the decisions against the best ones, never the totals alone.
namespace coach::progress {

// What a game, or some games together, say of the player's skill.
struct Skill
{
    // The cost of every decision over the unforced ones: per decision, so
    // that games of more or fewer unforced decisions weigh alike.
    double costPerUnforced{};
    double accuracy{};  // over the unforced decisions, by game
    // What the game would have made with average dice: the par less the
    // cost, which luck does not move.
    double parMinusCost{};
};

// The measures of one game, or nothing when it was never valued or had no
// unforced decision.
std::optional<Skill> skillOf(const GameSummary& game);

// The measures of games together: the cost per unforced decision over all
// their unforced decisions, the mean of the others. The games without
// measures are left out; nothing when none is left.
std::optional<Skill> skillOf(const std::vector<GameSummary>& games);

// After each game, oldest first, the skill of it and the window - 1 valued
// games before it (fewer at the start).
std::vector<std::optional<Skill>> rollingSkill(const std::vector<GameSummary>& oldestFirst, std::size_t window);

// Where the games' cost went, per game: each part of each split summed over
// the valued games and divided by their number.
Leaks leaksPerGame(const std::vector<GameSummary>& games);

} // namespace coach::progress
