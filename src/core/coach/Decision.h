#pragma once

#include "core/coach/Classes.h"
#include "core/strategy/Advice.h"

namespace coach {

// One choice the player made after a roll: throwing again the dice that were
// marked when the next roll began, or fixing a box.
struct Decision
{
    int turn{};                     // 1..15
    strategy::Position position{};  // the dice as they lay, and the sheet before the turn
    strategy::Action action{};

    // What it was worth, once valued.
    strategy::Choice chosen{};  // the action with its expected final total
    strategy::Choice best{};
    double runnerUpTotal{};  // the second-best choice's, or the best's when it stands alone
    double luck{};  // how much the roll that led here changed the expected total

    // The expected points lost against the best choice.
    double cost() const { return best.expectedTotal - chosen.expectedTotal; }
    DecisionClass decisionClass() const { return classOf(cost()); }
    // Whether the two best choices were worth the same (UnforcedMargin),
    // which makes the decision a forced one.
    bool bestTied() const { return best.expectedTotal - runnerUpTotal < UnforcedMargin; }

    // The expected final total along the game, for a graph of it: after the
    // roll that led here (the best choice's value; the roll's luck took it
    // there) and after the choice made (its cost is the step down).
    double valueAfterRoll() const { return best.expectedTotal; }
    double valueAfterChoice() const { return chosen.expectedTotal; }
};

} // namespace coach
