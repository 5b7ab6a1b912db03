#include "core/coach/Explanation.h"
#include "core/strategy/Advice.h"
#include "core/strategy/Breakdown.h"

#include <benchmark/benchmark.h>

namespace {

// The whole table of turn states, with the given number of threads.
void ComputeWholeTable(benchmark::State& state)
{
    strategy::TableOptions options;
    options.threads = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto table = strategy::StateTable::compute({}, options);
        bytes = table->memoryBytes();
        benchmark::DoNotOptimize(table->pointsToCome(strategy::NoBoxes, 0));
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ComputeWholeTable)->ArgName("threads")->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

const strategy::StateTable& wholeTable()
{
    static const strategy::StateTable table = *strategy::StateTable::compute();
    return table;
}

// The breakdown of every turn state by box and bonus band, from the table
// above; beside ComputeWholeTable, so that the two compare in one run.
void ComputeWholeBreakdown(benchmark::State& state)
{
    const strategy::StateTable& table = wholeTable();
    strategy::BreakdownOptions options;
    options.threads = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto breakdowns = strategy::BreakdownTable::compute(table, {}, options);
        bytes = breakdowns->memoryBytes();
        benchmark::DoNotOptimize(breakdowns->at(strategy::NoBoxes, 0).points());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ComputeWholeBreakdown)->ArgName("threads")->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// The breakdown from a position on, as velmo-coach explain makes it: the
// states with the first n boxes of the sheet fixed, on two threads, beside
// the whole game's (n = 0), to weigh the wait for a part against the whole.
void ComputeBreakdownFromFixedBoxes(benchmark::State& state)
{
    const strategy::StateTable& table = wholeTable();
    strategy::BreakdownOptions options;
    options.threads = 2;
    for (int box = 0; box < state.range(0); ++box)
        options.from = static_cast<strategy::BoxMask>(options.from | strategy::boxBit(box));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto breakdowns = strategy::BreakdownTable::compute(table, {}, options);
        bytes = breakdowns->memoryBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ComputeBreakdownFromFixedBoxes)
    ->ArgName("fixed")
    ->Arg(0)
    ->Arg(1)
    ->Arg(3)
    ->Arg(7)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

const strategy::BreakdownTable& wholeBreakdown()
{
    static const strategy::BreakdownTable breakdowns = *strategy::BreakdownTable::compute(wholeTable());
    return breakdowns;
}

// An explanation once the tables are there: the choice made and the best,
// with the next best where they are the same, each broken down and worded.
// A new game's first roll has the most choices and open boxes.
void ExplainFirstRoll(benchmark::State& state)
{
    const coach::Explainer explainer(wholeTable(), wholeBreakdown());
    strategy::Position position;
    position.dice.items = {6, 6, 6, 3, 2};
    position.rollsLeft = 2;
    const strategy::Action sixes{strategy::ActionKind::Fix, {}, game::sheetIndex({game::NumberSection, 6})};
    for (auto _ : state)
        benchmark::DoNotOptimize(explainer.explain(position, sixes));
}
BENCHMARK(ExplainFirstRoll)->Unit(benchmark::kMicrosecond);

// Advice after the first roll of a game: every box open and two rolls left,
// the position with the most choices.
void AdviseFirstRoll(benchmark::State& state)
{
    const strategy::StateTable& table = wholeTable();
    strategy::Position position;
    position.dice.items = {6, 1, 6, 3, 5};
    position.rollsLeft = 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(strategy::advise(table, position));
}
BENCHMARK(AdviseFirstRoll)->Unit(benchmark::kMicrosecond);

// Advice late in a game, with a Number total at stake.
void AdviseLateRoll(benchmark::State& state)
{
    const strategy::StateTable& table = wholeTable();
    using game::sheetIndex;
    using strategy::boxBit;
    const strategy::BoxMask open = boxBit(sheetIndex({game::NumberSection, 6}))
                                 | boxBit(sheetIndex({game::NumberSection, 4}))
                                 | boxBit(sheetIndex({game::VelmoSection, rules::Straight}));
    strategy::Position position;
    position.fixed = strategy::AllBoxes & ~open;
    position.numberTotal = 41;
    position.velmoTotal = 260;
    position.dice.items = {6, 4, 6, 2, 4};
    position.rollsLeft = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(strategy::advise(table, position));
}
BENCHMARK(AdviseLateRoll)->Unit(benchmark::kMicrosecond);

} // namespace
