/*
 * Rebuilds the decisions of a game from its transcript, values each against the choices there
 * were, and sums them into a review. The sheet is replayed turn by turn, so that each decision
 * carries the position the player faced. Valuing goes through the decisions in playing order,
 * because the luck of a later roll is measured from the value of the choice before it. The review
 * then gathers luck, cost, leaks and the costliest decisions, and its summary keeps the figures
 * without the decisions.
 */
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
        // The last roll in play has no choice after it yet, so two rolls in play give a single
        // rethrow decision.
        if (last && !box)
            return;
        Decision decision;
        decision.turn = turn;
        decision.position = {sheet.fixed, sheet.numberTotal, sheet.velmoTotal, rolls[roll].faces,
                             rules::RollsPerTurn - 1 - static_cast<int>(roll)};
        // The choice after a roll shows only in what came next: the dice the following roll threw,
        // or the box when no roll follows. A turn of three rolls gives two rethrows and a fix; one
        // fixed after its first roll gives a fix alone, with rolls still left.
        decision.action = last ? strategy::Action{strategy::ActionKind::Fix, {}, *box}
                               : strategy::Action{strategy::ActionKind::Rethrow, rolls[roll + 1].thrown, 0};
        decisions.push_back(decision);
    }
}

// Each decision's cost in each split; a decision's box is the one its turn
// ended in, so only decisions of whole turns are split.
Leaks leaksOf(const std::vector<Decision>& decisions)
{
    Leaks leaks;
    std::size_t turnStart = 0;
    for (std::size_t at = 0; at < decisions.size(); ++at) {
        const Decision& decision = decisions[at];
        const double cost = decision.cost();
        leaks.byRoll[static_cast<std::size_t>(decision.position.roll() - 1)] += cost;
        leaks.byKind[decision.action.kind == strategy::ActionKind::Fix ? Leaks::Box : Leaks::Keep] += cost;
        leaks.byBonusRace[bonusInRace(decision.position) ? Leaks::InTheRace : Leaks::OutOfTheRace] += cost;
        if (decision.action.kind != strategy::ActionKind::Fix)
            continue;
        // The box is known only at the fix, so the turn's earlier costs are added now: rethrows
        // costing 1 and 0 and a fix costing 2 put 3 on that box.
        for (std::size_t ofTurn = turnStart; ofTurn <= at; ++ofTurn)
            leaks.byBox[static_cast<std::size_t>(decision.action.box)] += decisions[ofTurn].cost();
        turnStart = at + 1;
    }
    return leaks;
}

} // namespace

std::vector<Decision> decisionsOf(const game::Transcript& transcript)
{
    std::vector<Decision> decisions;
    strategy::SheetState sheet;
    for (const game::PlayedTurn& turn : transcript.turns) {
        // Must come before the sheet is updated: the turn's decisions were made while its box was
        // still open and its score not yet counted.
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
    // Points into decisions, which is not resized in the loop, at an entry whose chosen value is
    // already filled in.
    const Decision* previous = nullptr;
    for (Decision& decision : decisions) {
        const strategy::Position& at = decision.position;
        const bool turnsFirstRoll = at.rollsLeft == rules::RollsPerTurn - 1;
        assert(turnsFirstRoll || (previous && previous->turn == decision.turn));
        // What was expected before the dice fell: the par of the turn for its first roll,
        // otherwise the value of the rethrow just chosen.
        const double before = turnsFirstRoll ? valuation.parOfTurn(strategy::sheetOf(at)) : previous->chosen.expectedTotal;
        const std::vector<strategy::Choice> choices = valuation.choices(at);
        decision.chosen = valuation.valueOf(at, decision.action);
        // Relies on the choices coming best first and on there being at least one.
        decision.best = choices.front();
        // A lone choice is its own runner-up, which makes the gap between the two zero.
        decision.runnerUpTotal = choices.size() > 1 ? choices[1].expectedTotal : decision.best.expectedTotal;
        // If 200 was expected and the roll makes the position worth 205, the luck is 5. If the
        // rethrow then chosen is worth 203 and the next roll makes 201, the luck of that roll is
        // -2.
        decision.luck = valuation.positionValue(at) - before;
        previous = &decision;
    }
    return decisions;
}

// Expects decisions already valued, as luck and cost are summed from them as they stand.
Review reviewOf(const std::vector<Decision>& decisions, int finalTotal, double parAtStart, bool finished)
{
    Review review;
    review.finished = finished;
    review.finalTotal = finalTotal;
    review.parAtStart = parAtStart;
    review.decisions = decisions;
    review.classCounts = classCountsOf(decisions);
    review.unforced = static_cast<int>(std::ranges::count_if(decisions, isUnforced));
    review.accuracy = accuracyOf(decisions);
    review.leaks = leaksOf(decisions);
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
    // No rolls in play are handed on, so the decisions come only from turns that ended in a box.
    const game::Transcript whole{turns, {}};
    return reviewOf(valuedDecisionsOf(whole, valuation), game::totalOf(turns), valuation.parOfNewGame(),
                    whole.finished());
}

Review reviewOf(const GameRecord& record, const Valuation& valuation)
{
    Review review = reviewOf(record.turns, valuation);
    // The turns do not tell whether advice was hidden, so it is taken from the record.
    review.adviceHidden = record.adviceHidden;
    return review;
}

ReviewSummary summaryOf(const Review& review)
{
    // Filled by position: several neighbours are plain numbers, so a changed order of the fields
    // could still compile and mix up the figures.
    return {review.parAtStart, review.luck, review.cost, review.accuracy, review.classCounts, review.unforced,
            review.leaks};
}

bool bonusInRace(const strategy::Position& position)
{
    // The most the section can still come to, with every open number box filled by all dice
    // showing its face. The dice now on the table are not considered.
    int reachable = position.numberTotal;
    for (int face = 1; face <= rules::NumberBoxCount; ++face)
        if (!strategy::isFixed(position.fixed, game::sheetIndex({game::NumberSection, face})))
            reachable += rules::DiceCount * face;
    return std::ranges::any_of(rules::BonusBands, [&](const rules::BonusBand& band) {
        // A band already reached no longer counts, and one that can just be reached does.
        // Supposing five dice, a total of 40 with only the 6 open can reach 70: a band from 63 is
        // in the race, one from 40 or from 71 is not.
        return position.numberTotal < band.low && band.low <= reachable;
    });
}

} // namespace coach
