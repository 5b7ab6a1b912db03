/*
 * Answers what positions and choices are worth by reducing each position to its sheet and asking
 * the turn plan for that sheet. All but the par of a new game go through planFor, which keeps one
 * plan, so questions about the same sheet in a row share its work.
 */
#include "core/coach/Valuation.h"

namespace coach {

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
    return planFor(strategy::sheetOf(position)).positionValue(position.dice, position.rollsLeft);
}

std::vector<strategy::Choice> Valuation::choices(const strategy::Position& position) const
{
    return planFor(strategy::sheetOf(position)).choices(position.dice, position.rollsLeft);
}

strategy::Choice Valuation::best(const strategy::Position& position) const
{
    return planFor(strategy::sheetOf(position)).best(position.dice, position.rollsLeft);
}

strategy::Choice Valuation::valueOf(const strategy::Position& position, const strategy::Action& action) const
{
    strategy::Choice choice;
    choice.action = action;
    if (action.kind == strategy::ActionKind::Fix) {
        // Only a Fix has a score; a rethrow instead counts the faces it keeps. Dice 3 3 5 6 1 with
        // slots 4 and 5 rethrown give kept[3] = 2 and kept[5] = 1.
        choice.score = game::potentialOf(rules::evaluateHand(position.dice), action.box);
    } else {
        for (int slot = 1; slot <= rules::DiceCount; ++slot)
            if (!action.rethrow[slot])
                ++choice.kept[position.dice[slot]];
    }
    choice.expectedTotal = planFor(strategy::sheetOf(position)).valueOf(position.dice, position.rollsLeft, action);
    return choice;
}

const strategy::TurnPlan& Valuation::planFor(const strategy::SheetState& sheet) const
{
    // The empty check comes first because a default m_planSheet could equal a real sheet before
    // any plan exists. The reference returned lasts only until another sheet is asked for.
    if (!m_plan || sheet != m_planSheet) {
        m_plan.emplace(m_table, sheet.fixed, sheet.numberTotal, sheet.velmoTotal);
        m_planSheet = sheet;
    }
    return *m_plan;
}

} // namespace coach
