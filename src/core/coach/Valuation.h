#pragma once

#include "core/coach/Classes.h"
#include "core/strategy/Advice.h"
#include "core/strategy/GamePosition.h"

#include <cstddef>
#include <optional>
#include <vector>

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
    double luck{};  // how much the roll that led here changed the expected total

    // The expected points lost against the best choice.
    double cost() const { return best.expectedTotal - chosen.expectedTotal; }
    DecisionClass decisionClass() const { return classOf(cost()); }

    // The expected final total along the game, for a graph of it: after the
    // roll that led here (the best choice's value; the roll's luck took it
    // there) and after the choice made (its cost is the step down).
    double valueAfterRoll() const { return best.expectedTotal; }
    double valueAfterChoice() const { return chosen.expectedTotal; }
};

// A game in the engine's terms. Of a finished game, the final total is
// exactly the par at the start plus the luck of the dice minus the cost of
// the choices. Of an unfinished one, par + luck - cost is what the game was
// worth when it stopped, and finalTotal the points it had fixed by then.
struct Review
{
    static constexpr std::size_t CostliestCount = 3;

    bool finished{true};
    int finalTotal{};
    double parAtStart{};
    double luck{};
    double cost{};
    // Every choice, valued, in the order made.
    std::vector<Decision> decisions;
    ClassCounts classCounts{};
    double accuracy{100};
    // The choices that lost most, costliest first; only those that lost anything.
    std::vector<Decision> costliest;
};

// What positions and choices are worth under optimal play, from the
// strategy table alone. It needs no game: a game followed as it is played
// and one read back from a record are valued alike.
class Valuation
{
public:
    // The table must outlive the valuation.
    explicit Valuation(const strategy::StateTable& table);

    // The expected final total of a new game.
    double parOfNewGame() const;
    // The expected final total before the first roll of a turn on this sheet.
    double parOfTurn(const strategy::SheetState& sheet) const;
    // The expected final total after a roll, playing it at its best.
    double positionValue(const strategy::Position& position) const;
    // Every choice at the position, best first.
    std::vector<strategy::Choice> choices(const strategy::Position& position) const;
    // The action at the position, with what it fixes or keeps, valued.
    strategy::Choice valueOf(const strategy::Position& position, const strategy::Action& action) const;

    // Fills in what the decision was worth. previous is the decision made
    // just before it in the same game, if any: the first choice of a turn
    // follows the turn's first roll, a later one the roll of the dice that
    // the choice before it threw again.
    void value(Decision& decision, const Decision* previous) const;
    // Values a game's decisions, given in the order they were made.
    void valueAll(std::vector<Decision>& decisions) const;

private:
    // One plan serves every roll of a turn; making it is most of a
    // valuation's work, so the last one is kept.
    const strategy::TurnPlan& planFor(const strategy::SheetState& sheet) const;

    const strategy::StateTable& m_table;
    mutable std::optional<strategy::TurnPlan> m_plan;
    mutable strategy::SheetState m_planSheet{};
};

// The review of a game from its valued decisions: the one computation for
// the game followed live and for a game read back from its record.
Review reviewOf(const std::vector<Decision>& decisions, int finalTotal, double parAtStart, bool finished = true);

} // namespace coach
