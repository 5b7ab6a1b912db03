/*
 * Values what a player can do with a roll: fix an open box, or keep some dice and throw the
 * others. A TurnPlan solves its turn once, in the constructor; later questions look up the
 * solver's values and add the points so far, so the results are expected totals. One visitor runs
 * through the options both for the sorted list and for the single best choice. Keeps are handled
 * as face counts and turned into slots only for the choices handed out.
 */
#include "core/strategy/Advice.h"

#include "core/strategy/Keeps.h"

#include <algorithm>
#include <cassert>

namespace strategy {
namespace {

int rollOf(const rules::Dice& dice)
{
    const int roll = Keeps::instance().indexOf(rules::countFaces(dice));
    assert(roll >= Keeps::FirstRoll);
    return roll;
}

// Steps through every sub-multiset of `of`, like an odometer; false after the last.
bool nextSubset(rules::FaceCounts& kept, const rules::FaceCounts& of)
{
    // Starting from nothing kept, for two 1s and a 3: 1; 1 1; 3; 1 3; 1 1 3. The next call sets
    // all counts back to 0 and returns false.
    for (int face = 1; face <= rules::FaceKinds; ++face) {
        if (kept[face] < of[face]) {
            ++kept[face];
            return true;
        }
        kept[face] = 0;
    }
    return false;
}

} // namespace

rules::FaceCounts keptFaces(const rules::Dice& dice, const Action& action)
{
    rules::FaceCounts kept;
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        if (!action.rethrow[slot])
            ++kept[dice[slot]];
    return kept;
}

rules::OneBased<bool, rules::DiceCount> slotsToThrow(const rules::Dice& dice, const rules::FaceCounts& kept)
{
    // Equal dice are kept from the lowest slot up: with 4, 2, 4 in the first slots and one 4 to
    // keep, slot 1 stays and slots 2 and 3 are thrown.
    rules::FaceCounts toKeep = kept;
    rules::OneBased<bool, rules::DiceCount> thrown;
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        int& left = toKeep[dice[slot]];
        if (left > 0)
            --left;
        else
            thrown[slot] = true;
    }
    return thrown;
}

TurnPlan::TurnPlan(const StateTable& table, BoxMask fixed, int numberTotal, int velmoTotal)
    : m_table(table)
    , m_fixed(fixed)
    , m_numberTotal(numberTotal)
    , m_velmoTotal(velmoTotal)
{
    // A full sheet has no turn left to solve, and the total must be one that the fixed boxes can
    // give.
    assert(fixed != AllBoxes && canReachNumberTotal(fixed, numberTotal));
    table.solveTurn(m_solver, fixed, numberTotal, 1);
}

double TurnPlan::par() const
{
    // The table's own value, the same number that fixing the previous turn's
    // box was worth, so that a review adds up.
    return pointsSoFar() + m_table.pointsToCome(m_fixed, m_numberTotal);
}

template <typename Visit>
void TurnPlan::visitChoices(const rules::Dice& dice, int rollsLeft, const Visit& visit) const
{
    const Keeps& keeps = Keeps::instance();
    const rules::FaceCounts counts = rules::countFaces(dice);
    const int roll = keeps.indexOf(counts);
    assert(roll >= Keeps::FirstRoll);

    // One object is reused for all visits, so a visitor that wants to keep a choice must copy it.
    Choice choice;
    for (int box = 0; box < BoxCount; ++box) {
        if (isFixed(m_fixed, box))
            continue;
        choice.action.box = box;
        choice.score = keeps.score(roll, box);
        choice.expectedTotal = pointsSoFar() + m_solver.fixValue(roll, box, 0);
        visit(choice);
    }
    // Drops the last box and score, and leaves kept empty, where nextSubset has to start: the
    // first keep visited throws all dice.
    choice = {};
    if (rollsLeft > 0) {
        choice.action.kind = ActionKind::Rethrow;
        do {
            // In a do loop, continue goes on to the condition, so nextSubset still runs; after the
            // full set it returns false and ends the loop.
            if (choice.kept == counts)
                continue;  // throwing no die is no roll
            choice.expectedTotal = pointsSoFar() + m_solver.keepValue(keeps.indexOf(choice.kept), rollsLeft, 0);
            visit(choice);
        } while (nextSubset(choice.kept, counts));
    }
}

std::vector<Choice> TurnPlan::choices(const rules::Dice& dice, int rollsLeft) const
{
    std::vector<Choice> result;
    visitChoices(dice, rollsLeft, [&](const Choice& choice) {
        // The visit leaves the slots to throw unset; they are filled in on the copy.
        result.push_back(choice);
        if (choice.action.kind == ActionKind::Rethrow)
            result.back().action.rethrow = slotsToThrow(dice, choice.kept);
    });
    // Stable, so that equal values keep the order of the visit: a box before a
    // keep, since scoring ends the turn at once.
    std::stable_sort(result.begin(), result.end(),
                     [](const Choice& a, const Choice& b) { return a.expectedTotal > b.expectedTotal; });
    return result;
}

Choice TurnPlan::best(const rules::Dice& dice, int rollsLeft) const
{
    Choice best;
    best.expectedTotal = -1;
    visitChoices(dice, rollsLeft, [&](const Choice& choice) {
        // Strictly greater, so that among equal values the first visited wins, as in the sorted
        // list.
        if (choice.expectedTotal > best.expectedTotal)
            best = choice;
    });
    // Worked out once for the winner instead of for every keep visited.
    if (best.action.kind == ActionKind::Rethrow)
        best.action.rethrow = slotsToThrow(dice, best.kept);
    return best;
}

double TurnPlan::positionValue(const rules::Dice& dice, int rollsLeft) const
{
    return pointsSoFar() + m_solver.rollValue(rollOf(dice), rollsLeft, 0);
}

double TurnPlan::valueOf(const rules::Dice& dice, int rollsLeft, const Action& action) const
{
    if (action.kind == ActionKind::Fix)
        return pointsSoFar() + m_solver.fixValue(rollOf(dice), action.box, 0);
    assert(rollsLeft > 0 && std::count(action.rethrow.begin(), action.rethrow.end(), true) > 0);
    // Only the faces kept count, so it makes no difference which of two equal dice is thrown.
    const int keep = Keeps::instance().indexOf(keptFaces(dice, action));
    return pointsSoFar() + m_solver.keepValue(keep, rollsLeft, 0);
}

std::vector<Choice> advise(const StateTable& table, const Position& position)
{
    // Solves the whole turn for this one answer; for several questions about the same turn, keep a
    // TurnPlan.
    return TurnPlan(table, position.fixed, position.numberTotal, position.velmoTotal)
        .choices(position.dice, position.rollsLeft);
}

bool sameChoice(const Choice& a, const Choice& b)
{
    if (a.action.kind != b.action.kind)
        return false;
    // Compares the kept faces rather than the slots, so throwing either of two equal dice is the
    // same choice.
    return a.action.kind == ActionKind::Fix ? a.action.box == b.action.box : a.kept == b.kept;
}

std::optional<std::size_t> rankOf(const std::vector<Choice>& choices, const Choice& choice)
{
    const auto found = std::ranges::find_if(choices, [&choice](const Choice& listed) { return sameChoice(listed, choice); });
    if (found == choices.end())
        return std::nullopt;
    // Ranks count from 1: the first choice in the list has rank 1.
    return static_cast<std::size_t>(found - choices.begin()) + 1;
}

} // namespace strategy
