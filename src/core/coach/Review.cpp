#include "core/coach/Review.h"

#include "core/game/Sheet.h"
#include "core/strategy/GamePosition.h"

#include <algorithm>
#include <cassert>
#include <optional>

namespace coach {

namespace {

// The decisions after each roll of one turn on this sheet; the box is
// known once the turn is whole.
void addTurn(std::vector<Decision>& decisions, const strategy::SheetState& sheet,
             const std::vector<game::PlayedRoll>& rolls, std::optional<int> box)
{
    const int turn = strategy::turnOf(sheet);
    for (std::size_t roll = 0; roll < rolls.size(); ++roll) {
        const bool last = roll + 1 == rolls.size();
        if (last && !box)
            return;
        Decision decision;
        decision.turn = turn;
        decision.position = {sheet.fixed, sheet.numberTotal, sheet.velmoTotal, rolls[roll].faces,
                             rules::RollsPerTurn - 1 - static_cast<int>(roll)};
        decision.action = last ? strategy::Action{strategy::ActionKind::Fix, {}, *box}
                               : strategy::Action{strategy::ActionKind::Rethrow, rolls[roll + 1].thrown, 0};
        decisions.push_back(decision);
    }
}

} // namespace

std::vector<Decision> decisionsOf(const game::Transcript& transcript)
{
    std::vector<Decision> decisions;
    strategy::SheetState sheet;
    for (const game::PlayedTurn& turn : transcript.turns) {
        addTurn(decisions, sheet, turn.rolls, turn.box);
        sheet.fixed |= strategy::boxBit(turn.box);
        game::addToSection(turn.box, turn.score, sheet.numberTotal, sheet.velmoTotal);
    }
    addTurn(decisions, sheet, transcript.rollsInPlay, std::nullopt);
    return decisions;
}

std::vector<Decision> valuedDecisionsOf(const game::Transcript& transcript, const Valuation& valuation)
{
    std::vector<Decision> decisions = decisionsOf(transcript);
    const Decision* previous = nullptr;
    for (Decision& decision : decisions) {
        const strategy::Position& at = decision.position;
        const bool turnsFirstRoll = at.rollsLeft == rules::RollsPerTurn - 1;
        assert(turnsFirstRoll || (previous && previous->turn == decision.turn));
        const double before = turnsFirstRoll ? valuation.parOfTurn(strategy::sheetOf(at)) : previous->chosen.expectedTotal;
        decision.chosen = valuation.valueOf(at, decision.action);
        decision.best = valuation.best(at);
        decision.luck = valuation.positionValue(at) - before;
        previous = &decision;
    }
    return decisions;
}

Review reviewOf(const std::vector<Decision>& decisions, int finalTotal, double parAtStart, bool finished)
{
    Review review;
    review.finished = finished;
    review.finalTotal = finalTotal;
    review.parAtStart = parAtStart;
    review.decisions = decisions;
    review.classCounts = classCountsOf(decisions);
    review.accuracy = accuracyOf(decisions);
    for (const Decision& decision : decisions) {
        review.luck += decision.luck;
        review.cost += decision.cost();
        if (decision.cost() > 0)
            review.costliest.push_back(decision);
    }
    // Stable, so that of equal losses the earlier comes first.
    std::ranges::stable_sort(review.costliest, std::ranges::greater{}, &Decision::cost);
    if (review.costliest.size() > Review::CostliestCount)
        review.costliest.resize(Review::CostliestCount);
    return review;
}

Review reviewOf(const std::vector<game::PlayedTurn>& turns, const Valuation& valuation)
{
    const game::Transcript whole{turns, {}};
    return reviewOf(valuedDecisionsOf(whole, valuation), game::totalOf(turns), valuation.parOfNewGame(),
                    whole.finished());
}

Review reviewOf(const GameRecord& record, const Valuation& valuation)
{
    Review review = reviewOf(record.turns, valuation);
    review.adviceHidden = record.adviceHidden;
    return review;
}

ReviewSummary summaryOf(const Review& review)
{
    return {review.parAtStart, review.luck, review.cost, review.accuracy, review.classCounts};
}

} // namespace coach
