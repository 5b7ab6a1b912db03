/*
 * Times drawing the die-face sheet and a set of nine scoring pictures, handing every result to
 * DoNotOptimize so the compiler cannot drop the drawing as unused.
 */
#include "art/DieFaceSheet.h"
#include "art/ScoringPictures.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

void DrawDieFaceSheet(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(art::drawDieFaceSheet());
}
BENCHMARK(DrawDieFaceSheet)->Unit(benchmark::kMicrosecond);

// The nine example pictures of the scoring help, as the help window draws them.
void DrawNineScoringPictures(benchmark::State& state)
{
    constexpr std::array<std::array<int, 5>, 9> examples{{
        {2, 2, 5, 5, 3}, {3, 3, 3, 2, 5}, {2, 3, 4, 5, 6},
        {2, 2, 5, 5, 2}, {2, 2, 6, 6, 6}, {2, 2, 5, 5, 5},
        {3, 3, 3, 3, 5}, {3, 3, 2, 6, 5}, {6, 6, 6, 6, 6},
    }};
    for (auto _ : state) {
        for (const auto& faces : examples)
            benchmark::DoNotOptimize(art::drawScoringPicture(faces));
    }
    // Counts pictures rather than passes: 100 iterations report 900 items, so the rate is per
    // picture while the time covers all nine.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(examples.size()));
}
BENCHMARK(DrawNineScoringPictures)->Unit(benchmark::kMicrosecond);

} // namespace
