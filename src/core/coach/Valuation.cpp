/*
 * Values the positions and decisions of a game against a table of expected points, and sums valued
 * decisions into a review. Questions about a position go to the turn plan for its sheet; one plan
 * is held at a time, so those of the same turn share it. Decisions must be valued before reviewOf,
 * which only adds up the luck and cost they carry.
 */
#include "core/coach/Valuation.h"

#include <algorithm>
#include <cassert>

namespace coach {

namespace {

strategy::SheetState sheetOf(const strategy::Position& position)
{
    return {position.fixed, position.numberTotal, position.velmoTotal};
}

} // namespace

Valuation::Valuation(const strategy::StateTable& table)
    : m_table{table}
{}

double Valuation::parOfNewGame() const
{
    return m_table.pointsToCome(strategy::NoBoxes, 0);
}

double Valuation::parOfTurn(const strategy::SheetState& sheet) const
{
    return planFor(sheet).par();
}

double Valuation::positionValue(const strategy::Position& position) const
{
    return planFor(sheetOf(position)).positionValue(position.dice, position.rollsLeft);
}

std::vector<strategy::Choice> Valuation::choices(const strategy::Position& position) const
{
    return planFor(sheetOf(position)).choices(position.dice, position.rollsLeft);
}

strategy::Choice Valuation::valueOf(const strategy::Position& position, const strategy::Action& action) const
{
    strategy::Choice choice;
    choice.action = action;
    if (action.kind == strategy::ActionKind::Fix) {
        choice.score = game::potentialOf(rules::evaluateHand(position.dice), action.box);
    } else {
        // Slots count from 1 and the tally is by face: unthrown dice showing 4, 4 and 2 give two
        // under 4 and one under 2.
        for (int slot = 1; slot <= rules::DiceCount; ++slot)
            if (!action.rethrow[slot])
                ++choice.kept[position.dice[slot]];
    }
    choice.expectedTotal = planFor(sheetOf(position)).valueOf(position.dice, position.rollsLeft, action);
    return choice;
}

void Valuation::value(Decision& decision, const Decision* previous) const
{
    const strategy::Position& at = decision.position;
    // Stays valid across the valueOf call below, which asks for the same sheet and so leaves the
    // held plan in place.
    const strategy::TurnPlan& plan = planFor(sheetOf(at));
    double before = plan.par();
    // After a rethrow, luck is measured from what the previous choice was expected to bring: if
    // that was 200 and the new dice are worth 206, luck is 6.
    if (at.rollsLeft < 2) {
        assert(previous && previous->turn == decision.turn);
        before = previous->chosen.expectedTotal;
    }
    decision.chosen = valueOf(at, decision.action);
    decision.best = plan.best(at.dice, at.rollsLeft);
    decision.luck = plan.positionValue(at.dice, at.rollsLeft) - before;
}

void Valuation::valueAll(std::vector<Decision>& decisions) const
{
    // The decisions must be in play order, since value reads the chosen total already set in the
    // one before.
    const Decision* previous = nullptr;
    for (Decision& decision : decisions) {
        value(decision, previous);
        previous = &decision;
    }
}

// The reference holds until a call with another sheet replaces the plan, which const methods do
// too.
const strategy::TurnPlan& Valuation::planFor(const strategy::SheetState& sheet) const
{
    if (!m_plan || sheet != m_planSheet) {
        m_plan.emplace(m_table, sheet.fixed, sheet.numberTotal, sheet.velmoTotal);
        m_planSheet = sheet;
    }
    return *m_plan;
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
        // Choices that cost nothing stay out, so the list may be empty.
        if (decision.cost() > 0)
            review.costliest.push_back(decision);
    }
    // Stable, so that of equal losses the earlier comes first.
    std::ranges::stable_sort(review.costliest, std::ranges::greater{}, &Decision::cost);
    if (review.costliest.size() > Review::CostliestCount)
        review.costliest.resize(Review::CostliestCount);
    return review;
}

} // namespace coach
