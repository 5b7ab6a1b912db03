/*
 * Computes and stores the expected points still to come for sets of fixed boxes and raw Number
 * totals. The constructor lays out the rows, merging totals that can no longer differ in bonus;
 * compute() fills in the finished games and then solves the levels from one open box back to the
 * starting set. A turn's solution looks up the states after it through indexOf, so those must
 * already be stored.
 */
#include "core/strategy/StateTable.h"

#include "core/strategy/Levels.h"
#include "core/strategy/TurnSolver.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace strategy {
namespace {

constexpr int VelmoSets = 1 << rules::VelmoBoxCount;
constexpr int HighestNumberTotal = rules::DiceCount * (1 + 2 + 3 + 4 + 5 + 6);

// The lowest raw total that earns a bonus, and the lowest from which the
// bonus no longer changes, read off the rules.
struct BonusEdges
{
    int firstPaid{};
    int capped{};
};

// Searches up from 0 for the first paid total and down from the highest total for the start of the
// last step. The first loop ends only because the rules pay a bonus at some total.
BonusEdges bonusEdges()
{
    BonusEdges edges;
    while (rules::numberBonus(edges.firstPaid).total() == 0)
        ++edges.firstPaid;
    const int top = rules::numberBonus(HighestNumberTotal).total();
    edges.capped = HighestNumberTotal;
    while (rules::numberBonus(edges.capped - 1).total() == top)
        --edges.capped;
    return edges;
}

int faceSum(BoxMask fixed)
{
    int sum = 0;
    for (int face = 1; face <= rules::FaceKinds; ++face)
        if (isFixed(fixed, game::sheetIndex({game::NumberSection, face})))
            sum += face;
    return sum;
}

} // namespace

StateTable::StateTable(BoxMask from, Precision precision)
    : m_from(from)
{
    const BonusEdges edges = bonusEdges();
    const int allFaces = faceSum(NumberBoxMask);
    std::size_t start = 0;
    for (int numberFixed = 0; numberFixed <= NumberBoxMask; ++numberFixed) {
        const int fixedFaces = faceSum(static_cast<BoxMask>(numberFixed));
        // From edges.capped on the bonus stays the same, so higher totals need no rows of their
        // own.
        const int highest = std::min(edges.capped, rules::DiceCount * fixedFaces);
        // Totals below `hopeless` cannot reach a bonus even with five of
        // every open face, so one of them stands for all.
        const int hopeless = edges.firstPaid - rules::DiceCount * (allFaces - fixedFaces);
        NumberRows& rows = m_rows[numberFixed];
        // The row just below `hopeless` serves all lower totals. If the first paid total were 60
        // and only face 6 open, it could add 30: 30 still has a chance, and 29 stands for 0 to 29.
        rows.firstTotal = std::max(0, hopeless - 1);
        rows.totals = highest - rows.firstTotal + 1;
        rows.start = start;
        // solveState hands all totals of a set to the solver at once, so they must fit in its
        // lanes.
        assert(rows.totals >= 1 && rows.totals <= TurnSolver::MaxLanes);
        // Space is set aside for every Velmo set, whether or not it holds the boxes of `from`.
        start += static_cast<std::size_t>(rows.totals) * VelmoSets;
    }
    if (precision == Precision::Single)
        m_single.resize(start);
    else
        m_double.resize(start);
}

std::size_t StateTable::indexOf(BoxMask fixed, int numberTotal) const
{
    const NumberRows& rows = m_rows[fixed & NumberBoxMask];
    // Clamping loses nothing: a total above the range has the same bonus as the last row, and one
    // below it can reach none, like the first.
    const int total = std::clamp(numberTotal, rows.firstTotal, rows.firstTotal + rows.totals - 1);
    // Within a Number set the rows go by Velmo set, and within that by total, so neighbouring
    // totals lie side by side.
    return rows.start + static_cast<std::size_t>(fixed >> rules::NumberBoxCount) * rows.totals
         + static_cast<std::size_t>(total - rows.firstTotal);
}

void StateTable::store(std::size_t index, double value)
{
    // The constructor sizes just one of the two vectors, so an empty m_double means single
    // precision.
    if (m_double.empty())
        m_single[index] = static_cast<float>(value);
    else
        m_double[index] = value;
}

double StateTable::pointsToCome(BoxMask fixed, int numberTotal) const
{
    assert((fixed & m_from) == m_from && canReachNumberTotal(fixed, numberTotal));
    return stored(indexOf(fixed, numberTotal));
}

StateTable::StoredTotals StateTable::storedTotals(BoxMask fixed) const
{
    const NumberRows& rows = m_rows[fixed & NumberBoxMask];
    return {rows.firstTotal, rows.totals};
}

std::size_t StateTable::memoryBytes() const
{
    return sizeof(*this) + m_single.size() * sizeof(float) + m_double.size() * sizeof(double);
}

std::optional<StateTable> StateTable::compute(std::stop_token stop, const TableOptions& options)
{
    StateTable table(options.from, options.precision);
    // A finished game is worth its bonus and nothing more.
    const NumberRows& finished = table.m_rows[NumberBoxMask];
    // With all Number boxes fixed the rows start just below the first paid total, and that first
    // row, worth 0, covers every lower one.
    for (int total = finished.firstTotal; total < finished.firstTotal + finished.totals; ++total)
        table.store(table.indexOf(AllBoxes, total), rules::numberBonus(total).total());

    // A state needs the values of those with one more box fixed, so the levels must run from most
    // fixed boxes to fewest.
    for (int fixedCount = BoxCount - 1; fixedCount >= std::popcount(options.from); --fixedCount) {
        const bool solved = solveLevel<TurnSolver>(
            fixedCount, options.from, options.threads, stop,
            [&table](TurnSolver& solver, BoxMask fixed) { table.solveState(solver, fixed); });
        if (!solved)
            return std::nullopt;
    }
    return table;
}

void StateTable::solveTurn(TurnSolver& solver, BoxMask fixed, int firstTotal, int lanes) const
{
    // Lane i stands for the total firstTotal + i. Totals the solver asks for may exceed the stored
    // range, and indexOf brings them back into it.
    solver.solve(fixed, firstTotal, lanes, [this](BoxMask after, int total) { return stored(indexOf(after, total)); });
}

void StateTable::solveState(TurnSolver& solver, BoxMask fixed)
{
    const NumberRows& rows = m_rows[fixed & NumberBoxMask];
    solveTurn(solver, fixed, rows.firstTotal, rows.totals);
    // Writes only rows of this fixed set, so threads solving other states of the level do not
    // collide with it.
    for (int lane = 0; lane < rows.totals; ++lane)
        store(indexOf(fixed, rows.firstTotal + lane), solver.turnValue(lane));
}

} // namespace strategy
