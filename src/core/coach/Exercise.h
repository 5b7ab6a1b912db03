#pragma once

#include "core/coach/Decision.h"
#include "core/coach/Valuation.h"

#include <cstddef>
#include <vector>

// A decision of a game put to the player again, with the answer hidden, and
// the grade of the answer: what a retry in the review and a drill share.
namespace coach {

// A box fixed before the decision, with what it scored.
struct FixedBox
{
    int box{};  // by sheet index
    int score{};

    friend bool operator==(const FixedBox&, const FixedBox&) = default;
};

// The decision as it was made, valued, and the sheet as it stood then: the
// boxes its position counts as fixed, in the order they were fixed.
struct Exercise
{
    Decision decision;
    std::vector<FixedBox> fixedBefore;
};

// The exercise of the decision at the index among a game's decisions, in
// the order they were made: the boxes come from the decisions that fixed
// them.
Exercise exerciseOf(const std::vector<Decision>& decisions, std::size_t index);

// An answer valued exactly as the review values a decision: against the
// best choice at the position, by the strategy table.
struct Grade
{
    strategy::Choice chosen;
    strategy::Choice best;
    // Every choice at the position, best first, and where the answer ranks
    // among them, from 1.
    std::vector<strategy::Choice> ranked;
    int rank{};

    double cost() const { return best.expectedTotal - chosen.expectedTotal; }
    DecisionClass decisionClass() const { return classOf(cost()); }
};

Grade gradeOf(const Valuation& valuation, const strategy::Position& position, const strategy::Action& action);

} // namespace coach
