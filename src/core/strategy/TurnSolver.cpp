#include "core/strategy/TurnSolver.h"

#include "core/strategy/WideVectors.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

namespace strategy {
namespace {

using Lanes = TurnSolver::Lanes;
using KeepValues = TurnSolver::KeepValues;
using Scoring = TurnSolver::Scoring;

// The helpers take vectors by reference: passing them by value would depend
// on the instruction set the caller was built for.
[[gnu::always_inline]] inline void load(Lanes& into, const double* values)
{
    std::memcpy(&into, values, sizeof into);
}

[[gnu::always_inline]] inline void keepHigher(Lanes& into, const Lanes& other)
{
    // Lane by lane, which the compiler turns into one vector instruction
    // where it has wide registers and into halves where it has not.
    for (int lane = 0; lane < TurnSolver::Block; ++lane)
        into[lane] = into[lane] > other[lane] ? into[lane] : other[lane];
}

// With no roll left a box must be fixed: the best one, for every roll. A box
// that scores nothing leaves just its value after the turn, and the best of
// those is shared by all rolls, so each roll only looks at the boxes it
// scores on.
[[gnu::always_inline]] inline void fixBest(const double* const* openAfter, int openCount, const int* scoringStart,
                                           const Scoring* scoring, int first, KeepValues& noRollLeft)
{
    Lanes scoringNothing;
    load(scoringNothing, openAfter[0] + first);
    for (int i = 1; i < openCount; ++i) {
        Lanes after;
        load(after, openAfter[i] + first);
        keepHigher(scoringNothing, after);
    }
    for (int roll = 0; roll < Keeps::RollCount; ++roll) {
        Lanes best = scoringNothing;
        for (int i = scoringStart[roll]; i < scoringStart[roll + 1]; ++i) {
            Lanes value;
            load(value, scoring[i].after + first);
            value += scoring[i].score;
            keepHigher(best, value);
        }
        noRollLeft[Keeps::FirstRoll + roll] = best;
    }
}

// A keep is worth the average over the next die's six faces of the keep
// with that die added; the rolls (five dice) are already set.
[[gnu::always_inline]] inline void averageDown(const Keeps& keeps, KeepValues& values)
{
    constexpr double Sixth = 1.0 / 6.0;
    for (int keep = Keeps::FirstRoll - 1; keep >= 0; --keep) {
        Lanes sum = values[keeps.withDie(keep, 1)];
        for (int face = 2; face <= rules::FaceKinds; ++face)
            sum += values[keeps.withDie(keep, face)];
        values[keep] = sum * Sixth;
    }
}

// The best keep within each keep: its own value or the best within any keep
// of one die less. For a roll that is the best play when it may be thrown
// again, keeping all five being the same as fixing a box now.
[[gnu::always_inline]] inline void bestOfSubsets(const Keeps& keeps, const KeepValues& values, KeepValues& best)
{
    for (int keep = 0; keep < Keeps::Count; ++keep) {
        Lanes within = values[keep];
        for (const int smaller : keeps.withOneDieLess(keep))
            keepHigher(within, best[smaller]);
        best[keep] = within;
    }
}

} // namespace

void TurnSolver::begin(BoxMask fixed, int lanes)
{
    assert(fixed != AllBoxes && lanes >= 1 && lanes <= MaxLanes);
    m_fixed = fixed;
    m_lanes = lanes;
    m_openCount = 0;
    for (int box = 0; box < BoxCount; ++box)
        if (!isFixed(fixed, box))
            m_openAfter[m_openCount++] = m_after[box].data();

    const Keeps& keeps = Keeps::instance();
    int next = 0;
    for (int roll = 0; roll < Keeps::RollCount; ++roll) {
        m_scoringStart[roll] = next;
        for (unsigned boxes = keeps.scoringBoxes(Keeps::FirstRoll + roll) & ~fixed; boxes != 0; boxes &= boxes - 1) {
            const int box = std::countr_zero(boxes);
            const int score = keeps.score(Keeps::FirstRoll + roll, box);
            m_scoring[next++] = {static_cast<double>(score), &m_after[box][game::inNumberSection(box) ? score : 0]};
        }
    }
    m_scoringStart[Keeps::RollCount] = next;
}

int TurnSolver::afterSpan(int box) const
{
    // A Number box moves the total up by its score, at most five of its face.
    const int lanes = (m_lanes + Block - 1) / Block * Block;
    return lanes + (game::inNumberSection(box) ? rules::DiceCount * game::boxAt(box).box : 0);
}

WITH_WIDE_VECTORS_WHERE_AVAILABLE void TurnSolver::solveBlock(int first)
{
    const Keeps& keeps = Keeps::instance();
    fixBest(m_openAfter.data(), m_openCount, m_scoringStart.data(), m_scoring.data(), first, m_noRollLeft);
    averageDown(keeps, m_noRollLeft);
    bestOfSubsets(keeps, m_noRollLeft, m_best);
    std::copy(m_best.begin() + Keeps::FirstRoll, m_best.end(), m_oneRollLeft.begin() + Keeps::FirstRoll);
    averageDown(keeps, m_oneRollLeft);
    bestOfSubsets(keeps, m_oneRollLeft, m_best);

    Lanes turn{};
    for (int roll = Keeps::FirstRoll; roll < Keeps::Count; ++roll)
        turn += keeps.probability(roll) * m_best[roll];
    std::memcpy(&m_turn[first], &turn, sizeof turn);
}

void TurnSolver::solveBlocks()
{
    for (int first = 0; first < m_lanes; first += Block)
        solveBlock(first);
}

double TurnSolver::rollValue(int roll, int rollsLeft, int lane) const
{
    assert(roll >= Keeps::FirstRoll && lane < m_lanes && m_lanes <= Block);
    switch (rollsLeft) {
    case 0:
        return m_noRollLeft[roll][lane];
    case 1:
        return m_oneRollLeft[roll][lane];
    default:
        return m_best[roll][lane];
    }
}

double TurnSolver::fixValue(int roll, int box, int lane) const
{
    assert(!isFixed(m_fixed, box) && lane < m_lanes && m_lanes <= Block);
    Lanes values;
    fixValues(box, Keeps::instance().score(roll, box), values);
    return values[lane];
}

double TurnSolver::keepValue(int keep, int rollsLeft, int lane) const
{
    assert((rollsLeft == 1 || rollsLeft == 2) && lane < m_lanes && m_lanes <= Block);
    return keepValues(rollsLeft)[keep][lane];
}

} // namespace strategy
