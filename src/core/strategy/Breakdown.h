#pragma once

#include "core/runtime/Processors.h"
#include "core/strategy/Advice.h"
#include "core/strategy/StateTable.h"
#include "core/strategy/TurnPolicy.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace strategy {

// What the rest of a game holds under optimal play, box by box: the expected
// score of every box still open and the chance of each band of the Number
// Section's bonus. Its points are the expected points still to come, the
// same as the strategy table's value to the rounding of single precision.
struct Breakdown
{
    // By box; 0 for the boxes fixed before.
    std::array<double, BoxCount> boxes{};
    // By band of rules::BonusBands; the rest of the chance pays no bonus.
    std::array<double, rules::BonusBandCount> bandChances{};

    // The expected bonus points.
    double bonus() const;
    // The chance of any bonus at all.
    double bonusChance() const;
    // The boxes' expected scores and the expected bonus.
    double points() const;
};

struct BreakdownOptions
{
    int threads{runtime::processorCount()};
    // Only states with at least these boxes fixed are broken down.
    BoxMask from{NoBoxes};
};

// The breakdown of every turn state under the table's optimal play, worked
// backwards alongside the table's values: a state's breakdown is what its
// turn scores in each box plus the breakdowns of the states it leads to,
// weighed by their chances. The turn's play is the advice's, ties broken as
// advise ranks them (TurnPolicy).
//
// Why a table of its own: the breakdown of an early position, followed
// forwards, would visit nearly every later state and so cost at least as
// much as the strategy table for each explanation. Kept by state, an
// explanation costs one turn's work, some microseconds. The table costs
// about six times the strategy table's time (it solves every turn again
// and then follows each turn's chances forward) and ten times its memory,
// 50 MB for the whole game in single precision: a state holds one value per
// open box and per band where the strategy table holds one. So it is
// computed only when an explanation is first asked for, and only from the
// position's fixed boxes on where that is all that is asked
// (velmo_bench --benchmark_filter=Compute).
class BreakdownTable
{
public:
    // Computes the breakdown of the states the table holds from options.from
    // on, or returns nothing when stop is requested first. The table must
    // hold those states; it is not needed afterwards.
    static std::optional<BreakdownTable> compute(const StateTable& table, std::stop_token stop = {},
                                                 const BreakdownOptions& options = {});

    // Before the first roll of a turn with these boxes fixed. numberTotal
    // must be reachable from the fixed Number boxes, and the state among
    // those computed.
    Breakdown at(BoxMask fixed, int numberTotal) const;
    // After the turn of this state, when it ends as `ending` says.
    Breakdown after(BoxMask fixed, int numberTotal, const TurnEnding& ending) const;

    BoxMask from() const { return m_from; }
    std::size_t memoryBytes() const;

private:
    explicit BreakdownTable(const StateTable& table, BoxMask from);

    std::size_t indexOf(BoxMask fixed, int numberTotal) const;
    void store(BoxMask fixed, int numberTotal, const Breakdown& breakdown);
    // Adds this state's breakdown, times chance, to into.
    void addTo(Breakdown& into, BoxMask fixed, int numberTotal, double chance) const;

    BoxMask m_from{};
    std::array<StateTable::StoredTotals, NumberBoxMask + 1> m_totals{};
    // By set of fixed boxes, where its states start: one row per stored
    // total, each its open boxes in sheet order and then the bands.
    std::vector<std::uint32_t> m_starts;
    std::vector<float> m_values;
};

// The breakdowns of the choices after the rolls of one turn; one solve of the
// turn serves them all.
class TurnBreakdown
{
public:
    // The fixed boxes must leave one open, and the breakdowns must hold the
    // states after the turn. The breakdowns must outlive this.
    TurnBreakdown(const StateTable& table, const BreakdownTable& breakdowns, BoxMask fixed, int numberTotal);

    // What the action after a roll leads to, playing on at best. A keep must
    // leave a die to throw and a roll to throw it.
    Breakdown of(const rules::Dice& dice, int rollsLeft, const Action& action) const;

private:
    const BreakdownTable& m_breakdowns;
    BoxMask m_fixed{};
    int m_numberTotal{};
    TurnPolicy m_policy;
};

} // namespace strategy
