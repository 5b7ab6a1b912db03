#pragma once

#include "core/strategy/Boxes.h"
#include "core/strategy/Keeps.h"

#include <array>
#include <cstring>

namespace strategy {

// Works one turn backwards from the values of the turn states that follow
// it. Every value here is in points still to come in the game, bonus
// included.
//
// A lane is one raw Number total. One solve covers up to MaxLanes
// consecutive totals of the same fixed boxes, since they all walk the same
// keeps and only the values after the turn differ. The lanes are worked in
// blocks of four, small enough to stay in the processor's nearest cache and
// to fill its vector registers.
class TurnSolver
{
public:
    static constexpr int Block = 4;
    static constexpr int MaxLanes = 48;
    static constexpr int HighestNumberScore = rules::DiceCount * rules::FaceKinds;

    // pointsAfter(fixedAfter, numberTotal) gives the points still to come
    // from the turn state after a box is fixed; it must take any total up
    // to HighestNumberScore + MaxLanes above firstTotal.
    template <typename PointsAfter>
    void solve(BoxMask fixed, int firstTotal, int lanes, const PointsAfter& pointsAfter)
    {
        begin(fixed, lanes);
        for (int box = 0; box < BoxCount; ++box) {
            if (isFixed(fixed, box))
                continue;
            const auto fixedAfter = static_cast<BoxMask>(fixed | boxBit(box));
            for (int i = 0; i < afterSpan(box); ++i)
                m_after[box][i] = pointsAfter(fixedAfter, firstTotal + i);
        }
        solveBlocks();
    }

    // Before the first roll of the turn.
    double turnValue(int lane) const { return m_turn[lane]; }

    // The values within the turn are those of the last block solved: ask
    // them after a solve of at most Block lanes.

    // After a roll with rollsLeft rolls left, playing on at its best.
    double rollValue(int roll, int rollsLeft, int lane) const;

    // Fixing box with its score for this roll.
    double fixValue(int roll, int box, int lane) const;

    // Keeping these dice and throwing the others again, from a roll with
    // rollsLeft (1 or 2) rolls left.
    double keepValue(int keep, int rollsLeft, int lane) const;

    // Four lanes as one value: GCC and Clang put its arithmetic into vector
    // registers, whatever the instruction set.
    using Lanes = double __attribute__((vector_size(Block * sizeof(double))));
    using KeepValues = std::array<Lanes, Keeps::Count>;

    // fixValue and keepValue for all the lanes of the block at once, for a
    // caller that weighs every choice of the turn: fixing box with this
    // score, and every keep from a roll with rollsLeft (1 or 2) rolls left.
    // (Vectors go by reference: passing them by value would depend on the
    // instruction set the caller was built for.)
    void fixValues(int box, int score, Lanes& values) const
    {
        std::memcpy(&values, &m_after[box][game::inNumberSection(box) ? score : 0], sizeof values);
        values += static_cast<double>(score);
    }
    const KeepValues& keepValues(int rollsLeft) const { return rollsLeft == 1 ? m_noRollLeft : m_oneRollLeft; }

    // An open box that scores on a roll, and where its value after the turn
    // starts, moved up by its score for a Number box.
    struct Scoring
    {
        double score;
        const double* after;
    };

private:
    void begin(BoxMask fixed, int lanes);
    int afterSpan(int box) const;
    void solveBlocks();
    void solveBlock(int first);

    BoxMask m_fixed{};
    int m_lanes{};
    std::array<const double*, BoxCount> m_openAfter{};  // the open boxes' rows
    int m_openCount{};

    // The working values below are all written by a solve before it reads
    // them, so they are left unset: zeroing them would cost an advice more
    // than the rest of its work.

    // Per box, the value after fixing it, by total above firstTotal.
    std::array<std::array<double, MaxLanes + HighestNumberScore>, BoxCount> m_after;
    // Per roll, the open boxes it scores on: m_scoring[m_scoringStart[roll]..]
    std::array<int, Keeps::RollCount + 1> m_scoringStart;
    std::array<Scoring, Keeps::RollCount * BoxCount> m_scoring;
    // Aligned to their own size: the wide-vector version of a solve takes
    // Lanes to be, where code for any x86-64 aligns them to 16 bytes only,
    // and faults on a solver placed 16 bytes off.
    alignas(sizeof(Lanes)) KeepValues m_noRollLeft;  // for rolls, the best box to fix
    KeepValues m_oneRollLeft;                        // for rolls, the best play with one roll left
    KeepValues m_best;                               // the best of each keep's sub-keeps
    std::array<double, MaxLanes> m_turn;
};

} // namespace strategy
