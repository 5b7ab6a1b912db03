#pragma once

#include "core/rules/Scoring.h"
#include "core/strategy/Boxes.h"
#include "core/strategy/StateTable.h"
#include "core/strategy/TurnSolver.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace strategy {

// A position within a turn: the dice as they lie after a roll, before the
// player's choice.
struct Position
{
    BoxMask fixed{};
    int numberTotal{};  // raw total of the fixed Number boxes
    int velmoTotal{};   // sum of the fixed Velmo boxes
    rules::Dice dice{}; // each 1..6, by slot
    int rollsLeft{};    // 2 after the first roll, 1 after the second, 0 after the third

    // The roll of its turn that the position follows: 1 to 3.
    int roll() const { return rules::RollsPerTurn - rollsLeft; }

    friend bool operator==(const Position&, const Position&) = default;
};

enum class ActionKind { Rethrow, Fix };

// What the player does after a roll: throw some dice again, or fix a box.
struct Action
{
    ActionKind kind{ActionKind::Fix};
    rules::OneBased<bool, rules::DiceCount> rethrow{};  // Rethrow: the slots thrown again
    int box{};                                          // Fix: the box, by engine index

    friend bool operator==(const Action&, const Action&) = default;
};

// One choice with what it is worth: the expected final total of the game
// when the player takes it and plays on optimally.
struct Choice
{
    Action action{};
    rules::FaceCounts kept{};  // Rethrow: the faces held back
    int score{};               // Fix: the points it fixes
    double expectedTotal{};
};

// The optimal play of one turn, worked out once for every roll of the turn.
//
// The values are made to add up for a review of a game: before a roll the
// position is worth par() on the turn's first roll, or the value of the keep
// that was chosen; after it, positionValue(...), the best choice's value.
// Luck is the change from before to after, cost is best minus chosen, and a
// fixed box is worth the par of the next turn (both read the same stored
// value), so that final total = par at the start + total luck - total cost.
class TurnPlan
{
public:
    // The fixed boxes must leave one open, and numberTotal must be
    // reachable from the fixed Number boxes. The table must outlive the plan.
    TurnPlan(const StateTable& table, BoxMask fixed, int numberTotal, int velmoTotal);

    // The expected final total before the turn's first roll.
    double par() const;

    // Every open box and every distinct keep (when a roll is left), best
    // first; on equal values a box comes before a keep.
    std::vector<Choice> choices(const rules::Dice& dice, int rollsLeft) const;

    Choice best(const rules::Dice& dice, int rollsLeft) const;

    // The expected final total after a roll, playing it at its best.
    double positionValue(const rules::Dice& dice, int rollsLeft) const;

    // The expected final total after taking this action.
    double valueOf(const rules::Dice& dice, int rollsLeft, const Action& action) const;

private:
    int pointsSoFar() const { return m_numberTotal + m_velmoTotal; }

    // Calls visit(choice) for every choice: the open boxes in sheet order,
    // then the keeps; a keep's slots to throw are left for the caller to fill in.
    template <typename Visit>
    void visitChoices(const rules::Dice& dice, int rollsLeft, const Visit& visit) const;

    const StateTable& m_table;
    BoxMask m_fixed{};
    int m_numberTotal{};
    int m_velmoTotal{};
    TurnSolver m_solver;
};

// Every choice at this position with its expected final total, best first.
std::vector<Choice> advise(const StateTable& table, const Position& position);

// The faces a rethrow keeps: those of the slots it does not throw.
rules::FaceCounts keptFaces(const rules::Dice& dice, const Action& action);

// Whether two choices are one: the same box, or keeps that hold the same
// faces, whatever slots they throw.
bool sameChoice(const Choice& a, const Choice& b);

// Where the choice stands among the choices listed best first, as advise
// lists them: 1 for the best, choices the same as sameChoice says. Nothing
// when it is not among them.
std::optional<std::size_t> rankOf(const std::vector<Choice>& choices, const Choice& choice);

// The slots to throw again so that the dice kept are these faces: the
// leftmost slots showing each kept face stay.
rules::OneBased<bool, rules::DiceCount> slotsToThrow(const rules::Dice& dice, const rules::FaceCounts& kept);

} // namespace strategy
