#pragma once

#include "core/strategy/Boxes.h"
#include "core/strategy/Keeps.h"
#include "core/strategy/TurnSolver.h"

#include <array>
#include <cstdint>

namespace strategy {

// How a turn ends: with which box, and with what score.
struct TurnEnding
{
    // By box, the chance that the turn fixes it with each count of dice
    // showing its face; a Number box moves the raw total by its face that
    // many times. A Velmo box keeps its whole chance at count 0.
    std::array<std::array<double, rules::DiceCount + 1>, BoxCount> chances{};
    // By box, the score it is fixed with times the chance of that score.
    std::array<double, BoxCount> expectedScores{};

    // The turn fixes box after this roll, with this chance.
    void add(const Keeps& keeps, int box, int roll, double chance);
};

// The optimal play of one turn, as advise ranks the choices: of choices of
// equal value, a box before a keep, the boxes in sheet order, the keeps in
// the order advise lists them. The table's values leave the ties alone, but
// which box a tie fixes changes what each box expects, so the ties must be
// broken as the player who follows the advice breaks them. (advise compares
// the expected totals, these values plus the points so far; the sum can
// make two values that differ in their last bit equal, a tie that no
// figure printed to the ten-thousandth can show.)
//
// It follows the chances of the turn forward from its first roll or from a
// keep to the box that ends the turn. Choosing is most of the work; one
// policy serves every start within its turn. It works the lanes of a
// solver's block together, as the solver does.
class TurnPolicy
{
public:
    static constexpr int Lanes = TurnSolver::Block;
    using Endings = std::array<TurnEnding, Lanes>;

    // The choices at every roll of the turn in each lane of the block that
    // the solver solved last; the solve must have been of at most Lanes
    // lanes. fixed are the boxes fixed before the turn.
    void choose(const TurnSolver& solver, BoxMask fixed);

    // By lane, from before the turn's first roll.
    Endings fromFirstRoll() const;
    // By lane, from keeping these dice and throwing the others, after a roll
    // with rollsLeft (1 or 2) rolls left.
    Endings afterKeep(int keep, int rollsLeft) const;

    // A flag for each lane, all bits set where it holds.
    using LaneFlags = std::int64_t __attribute__((vector_size(Lanes * sizeof(std::int64_t))));

private:
    using Values = TurnSolver::Lanes;
    static constexpr int RollsToChooseAt = rules::RollsPerTurn - 1;

    void chooseBoxes(const TurnSolver& solver, BoxMask fixed, std::array<Values, Keeps::RollCount>& bestBoxValues);
    void chooseKeeps(const TurnSolver& solver, int rollsLeft, const std::array<Values, Keeps::RollCount>& bestBoxValues);
    // Throws the dice this keep leaves, and plays on with rollsLeftAfter
    // rolls left after that throw.
    Endings throwFrom(int keep, int rollsLeftAfter) const;

    // By lane and roll, the box to fix.
    std::array<std::array<std::int8_t, Keeps::RollCount>, Lanes> m_bestBox{};
    // By rolls left (1 or 2) less one and roll: the lanes that fix the best box.
    std::array<std::array<LaneFlags, Keeps::RollCount>, RollsToChooseAt> m_fixes{};
    // By lane, rolls left less one and roll: the keep to throw from, where the lane does not fix.
    std::array<std::array<std::array<std::int16_t, Keeps::RollCount>, RollsToChooseAt>, Lanes> m_keeps{};
};

} // namespace strategy
