#pragma once

#include "core/runtime/Processors.h"
#include "core/strategy/Boxes.h"

#include <array>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <vector>

namespace strategy {

class TurnSolver;

enum class Precision { Single, Double };

struct TableOptions
{
    int threads{runtime::processorCount()};
    // Only states with at least these boxes fixed are computed; the others
    // are not valid. NoBoxes computes the whole game.
    BoxMask from{NoBoxes};
    // Single precision stores the table in half the memory; the values are
    // computed in double either way.
    Precision precision{Precision::Single};
};

// The value of every turn state under optimal play, by backward induction
// over the fifteen turns.
//
// A turn state is the set of fixed boxes and the raw Number total, before
// the turn's first roll. Its value is the expected number of points still to
// come: the scores of the boxes not yet fixed plus the whole Number bonus,
// which is paid on the final raw total. So the expected final total of a
// game in that state is numberTotal + velmoTotal + pointsToCome(...), and a
// finished game's value is just its bonus.
//
// Only the states that can differ are stored: a total matters only through
// the bonus, so totals of 79 and more are one state, and so are all totals
// from which 63 can no longer be reached. That keeps the single-precision
// table under 5 MB.
class StateTable
{
public:
    // Computes the table, or returns nothing when stop is requested first.
    // Safe to run on a background thread; it starts helper threads of its
    // own and joins them before returning.
    static std::optional<StateTable> compute(std::stop_token stop = {}, const TableOptions& options = {});

    // Expected points still to come from this turn state. numberTotal must
    // be reachable from the fixed Number boxes (canReachNumberTotal), and
    // the state must be among those computed.
    double pointsToCome(BoxMask fixed, int numberTotal) const;

    // Works the turn of the states with these fixed boxes and the totals
    // firstTotal onwards (as many as lanes) backwards through the solver.
    void solveTurn(TurnSolver& solver, BoxMask fixed, int firstTotal, int lanes) const;

    // The raw totals stored for the states with these fixed boxes, first
    // onwards: any other total is worth what the nearest of them is worth,
    // since the bonus no longer tells them apart. A table of anything else
    // kept by turn state can share the layout.
    struct StoredTotals
    {
        int first{};
        int count{};
    };
    StoredTotals storedTotals(BoxMask fixed) const;

    BoxMask from() const { return m_from; }
    Precision precision() const { return m_double.empty() ? Precision::Single : Precision::Double; }
    std::size_t memoryBytes() const;

private:
    // Where the totals of each set of fixed Number boxes are stored: the
    // first total that can differ, how many, and where they start. Each set
    // of fixed Velmo boxes has a row of that many values.
    struct NumberRows
    {
        int firstTotal{};
        int totals{};
        std::size_t start{};
    };

    StateTable(BoxMask from, Precision precision);

    // Clamps the total into the stored ones, so that any total maps to a
    // state; only reachable totals give meaningful values.
    std::size_t indexOf(BoxMask fixed, int numberTotal) const;
    void store(std::size_t index, double value);
    double stored(std::size_t index) const { return m_double.empty() ? m_single[index] : m_double[index]; }
    void solveState(TurnSolver& solver, BoxMask fixed);

    BoxMask m_from{};
    std::array<NumberRows, NumberBoxMask + 1> m_rows{};
    std::vector<float> m_single;
    std::vector<double> m_double;
};

} // namespace strategy
