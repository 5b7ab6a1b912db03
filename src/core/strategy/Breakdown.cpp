/*
 * Works out, for the stored states of fixed boxes and Number total, what each open box is expected
 * to score and how likely each bonus band is. BreakdownTable::compute seeds the finished games and
 * then goes back level by level: a turn is solved against the strategy table, TurnPolicy turns the
 * solution into chances of endings, and after() mixes the rows of the states those endings lead
 * to. store() and addTo() walk one row layout and must change together. TurnBreakdown reads the
 * completed table through the same after(), with the ending that follows from a single choice.
 */
#include "core/strategy/Breakdown.h"

#include "core/strategy/Levels.h"
#include "core/strategy/TurnSolver.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <memory>

namespace strategy {
namespace {

constexpr int openBoxes(BoxMask fixed)
{
    return BoxCount - std::popcount(static_cast<unsigned>(fixed));
}

// One value per open box, then one per band: with 13 boxes fixed a row takes 2 + BonusBandCount
// floats.
constexpr int rowSize(BoxMask fixed)
{
    return openBoxes(fixed) + rules::BonusBandCount;
}

// A finished game: its total lies in one band, or in none.
Breakdown finishedGame(int numberTotal)
{
    Breakdown breakdown;
    const rules::NumberBonus bonus = rules::numberBonus(numberTotal);
    for (int band = 0; band < rules::BonusBandCount; ++band)
        breakdown.bandChances[band] = bonus.bands[band] > 0 ? 1 : 0;
    return breakdown;
}

// Each thread's own: a solver is too large to make for every state.
struct Worker
{
    std::unique_ptr<TurnSolver> solver{std::make_unique<TurnSolver>()};
    TurnPolicy policy;
};

} // namespace

double Breakdown::bonus() const
{
    double points = 0;
    for (int band = 0; band < rules::BonusBandCount; ++band)
        points += bandChances[band] * rules::BonusBands[band].bonus;
    return points;
}

// A total lies in at most one band, so the chances add up without counting a game twice.
double Breakdown::bonusChance() const
{
    double chance = 0;
    for (const double bandChance : bandChances)
        chance += bandChance;
    return chance;
}

double Breakdown::points() const
{
    double points = bonus();
    for (const double box : boxes)
        points += box;
    return points;
}

BreakdownTable::BreakdownTable(const StateTable& table, BoxMask from)
    : m_from(from)
    , m_starts(AllBoxes + 1)
{
    for (int numberFixed = 0; numberFixed <= NumberBoxMask; ++numberFixed)
        m_totals[numberFixed] = table.storedTotals(static_cast<BoxMask>(numberFixed));
    std::size_t start = 0;
    // A set that lacks a box of `from` takes no space and is given the start of the next set that
    // does, so its start must not be used for a lookup; indexOf asserts this.
    for (int fixed = 0; fixed <= AllBoxes; ++fixed) {
        m_starts[fixed] = static_cast<std::uint32_t>(start);
        if ((fixed & from) == from)
            start += static_cast<std::size_t>(m_totals[fixed & NumberBoxMask].count * rowSize(static_cast<BoxMask>(fixed)));
    }
    m_values.resize(start);
}

std::optional<BreakdownTable> BreakdownTable::compute(const StateTable& table, std::stop_token stop,
                                                      const BreakdownOptions& options)
{
    assert((options.from & table.from()) == table.from());
    BreakdownTable breakdowns(table, options.from);
    // The finished games go in first, because the level with one open box reads them.
    const StateTable::StoredTotals finished = breakdowns.m_totals[NumberBoxMask];
    for (int total = finished.first; total < finished.first + finished.count; ++total)
        breakdowns.store(AllBoxes, total, finishedGame(total));

    // Threads run this at once without locks: a call writes the rows of its own set and reads
    // those of sets with one box more, which are complete by then.
    const auto solveState = [&](Worker& worker, BoxMask fixed) {
        const StateTable::StoredTotals totals = breakdowns.m_totals[fixed & NumberBoxMask];
        for (int first = 0; first < totals.count; first += TurnSolver::Block) {
            // The last block may be shorter: with Block + 1 totals, the second block has a single
            // lane.
            const int lanes = std::min(TurnSolver::Block, totals.count - first);
            table.solveTurn(*worker.solver, fixed, totals.first + first, lanes);
            worker.policy.choose(*worker.solver, fixed);
            const TurnPolicy::Endings endings = worker.policy.fromFirstRoll();
            for (int lane = 0; lane < lanes; ++lane) {
                const int total = totals.first + first + lane;
                breakdowns.store(fixed, total, breakdowns.after(fixed, total, endings[lane]));
            }
        }
    };
    // solveLevel joins its threads before it returns, so a level is whole before the one with a
    // box less reads it. The order must run downwards. On a stop the partly filled table is
    // dropped.
    for (int fixedCount = BoxCount - 1; fixedCount >= std::popcount(options.from); --fixedCount)
        if (!solveLevel<Worker>(fixedCount, options.from, options.threads, stop, solveState))
            return std::nullopt;
    return breakdowns;
}

std::size_t BreakdownTable::indexOf(BoxMask fixed, int numberTotal) const
{
    assert((fixed & m_from) == m_from);
    const StateTable::StoredTotals totals = m_totals[fixed & NumberBoxMask];
    // Totals beyond the stored range share the row at its end: were 29 to 75 stored, 12 would read
    // the row of 29 and 80 that of 75.
    const int total = std::clamp(numberTotal, totals.first, totals.first + totals.count - 1);
    return m_starts[fixed] + static_cast<std::size_t>((total - totals.first) * rowSize(fixed));
}

void BreakdownTable::store(BoxMask fixed, int numberTotal, const Breakdown& breakdown)
{
    float* value = &m_values[indexOf(fixed, numberTotal)];
    for (int box = 0; box < BoxCount; ++box)
        if (!isFixed(fixed, box))
            *value++ = static_cast<float>(breakdown.boxes[box]);
    for (const double chance : breakdown.bandChances)
        *value++ = static_cast<float>(chance);
}

// Adds instead of assigning, so that after() can sum several weighed rows into one Breakdown. The
// row holds nothing for fixed boxes, and their entries in `into` stay as they were.
void BreakdownTable::addTo(Breakdown& into, BoxMask fixed, int numberTotal, double chance) const
{
    const float* value = &m_values[indexOf(fixed, numberTotal)];
    for (int box = 0; box < BoxCount; ++box)
        if (!isFixed(fixed, box))
            into.boxes[box] += chance * *value++;
    for (double& bandChance : into.bandChances)
        bandChance += chance * *value++;
}

Breakdown BreakdownTable::at(BoxMask fixed, int numberTotal) const
{
    assert(canReachNumberTotal(fixed, numberTotal));
    Breakdown breakdown;
    addTo(breakdown, fixed, numberTotal, 1);
    return breakdown;
}

Breakdown BreakdownTable::after(BoxMask fixed, int numberTotal, const TurnEnding& ending) const
{
    Breakdown breakdown;
    for (int box = 0; box < BoxCount; ++box) {
        if (isFixed(fixed, box))
            continue;
        // This box counts as fixed in the states that follow, so the rows added below leave its
        // score alone.
        breakdown.boxes[box] += ending.expectedScores[box];
        const auto fixedAfter = static_cast<BoxMask>(fixed | boxBit(box));
        // A Number box raises the total by face times count: three fours take 20 to 32. For the
        // other boxes face is 0, and the total stays the same whatever the count.
        const int face = game::inNumberSection(box) ? game::boxAt(box).box : 0;
        for (int count = 0; count <= rules::DiceCount; ++count)
            if (const double chance = ending.chances[box][count]; chance > 0)
                addTo(breakdown, fixedAfter, numberTotal + face * count, chance);
    }
    return breakdown;
}

std::size_t BreakdownTable::memoryBytes() const
{
    return sizeof(*this) + m_starts.size() * sizeof(std::uint32_t) + m_values.size() * sizeof(float);
}

TurnBreakdown::TurnBreakdown(const StateTable& table, const BreakdownTable& breakdowns, BoxMask fixed,
                             int numberTotal)
    : m_breakdowns(breakdowns)
    , m_fixed(fixed)
    , m_numberTotal(numberTotal)
{
    assert(fixed != AllBoxes && canReachNumberTotal(fixed, numberTotal));
    const auto solver = std::make_unique<TurnSolver>();
    // The total is known here, so one lane is enough. The solver goes when the constructor ends;
    // later calls work from m_policy alone.
    table.solveTurn(*solver, fixed, numberTotal, 1);
    m_policy.choose(*solver, fixed);
}

Breakdown TurnBreakdown::of(const rules::Dice& dice, int rollsLeft, const Action& action) const
{
    const Keeps& keeps = Keeps::instance();
    // Fixing a box is an ending without luck: this roll in this box with chance 1. after() then
    // yields the box's score plus the row of the next state.
    if (action.kind == ActionKind::Fix) {
        TurnEnding ending;
        ending.add(keeps, action.box, keeps.indexOf(rules::countFaces(dice)), 1);
        return m_breakdowns.after(m_fixed, m_numberTotal, ending);
    }
    const int keep = keeps.indexOf(keptFaces(dice, action));
    assert(rollsLeft > 0 && keeps.size(keep) < rules::DiceCount);
    // The turn is solved in one lane, the first.
    return m_breakdowns.after(m_fixed, m_numberTotal, m_policy.afterKeep(keep, rollsLeft)[0]);
}

} // namespace strategy
