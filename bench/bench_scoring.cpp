/*
 * Times hand evaluation over every ordered roll, with the rolls built once before the timed loop
 * so that building them is not measured.
 */
#include "core/rules/Scoring.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// All 7,776 ordered rolls of five dice.
std::vector<rules::Dice> allRolls()
{
    std::vector<rules::Dice> rolls;
    rolls.reserve(7776);
    for (int code = 0; code < 7776; ++code) {
        rules::Dice dice;
        // Reads code as base-6 digits, lowest first, into slots counted from 1: code 8 gives 3, 2,
        // 1, 1, 1.
        int rest = code;
        for (int slot = 1; slot <= rules::DiceCount; ++slot, rest /= 6)
            dice[slot] = rest % 6 + 1;
        rolls.push_back(dice);
    }
    return rolls;
}

void EvaluateAllRolls(benchmark::State& state)
{
    const auto rolls = allRolls();
    for (auto _ : state) {
        for (const auto& dice : rolls)
            benchmark::DoNotOptimize(rules::evaluateHand(dice));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rolls.size()));
}
BENCHMARK(EvaluateAllRolls);

} // namespace
