#include "core/sim/Simulation.h"

#include <benchmark/benchmark.h>

namespace {

// Storm games through the game core, every invariant checked after every
// action, on the given number of threads: velmo-sim --policy random.
void StormGames(benchmark::State& state)
{
    sim::SimulationOptions options;
    options.games = 10'000;
    options.policy = sim::PolicyKind::Random;
    options.threads = static_cast<int>(state.range(0));
    long long actions = 0;
    for (auto _ : state) {
        const sim::SimulationReport report = sim::simulate(options);
        actions = report.actions;
        benchmark::DoNotOptimize(report.mean());
    }
    state.SetItemsProcessed(state.iterations() * options.games);
    state.counters["actions per game"] = static_cast<double>(actions) / options.games;
}
BENCHMARK(StormGames)->ArgName("threads")->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// Greedy games, which roll and choose without the storm's detours.
void GreedyGames(benchmark::State& state)
{
    sim::SimulationOptions options;
    options.games = 10'000;
    options.policy = sim::PolicyKind::Greedy;
    for (auto _ : state)
        benchmark::DoNotOptimize(sim::simulate(options).mean());
    state.SetItemsProcessed(state.iterations() * options.games);
}
BENCHMARK(GreedyGames)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
