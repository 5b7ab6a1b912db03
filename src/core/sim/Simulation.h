#pragma once

#include "core/coach/GameRecord.h"
#include "core/sim/Policies.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace strategy {
class StateTable;
}

namespace sim {

struct SimulationOptions
{
    int games{1000};
    PolicyKind policy{PolicyKind::Greedy};
    std::uint32_t firstSeed{1};  // game g plays with seed firstSeed + g
    int threads{1};
    // The optimal and erring policies' table, and the coach's.
    const strategy::StateTable* table{};
    // Whether a coach follows each game and reports what its choices cost;
    // needs the table.
    bool costs{};
};

// The first broken invariant: in which game, at which action, and what.
struct Failure
{
    std::uint32_t seed{};
    long long actionNumber{};  // counted from 1 within the game
    std::string action;
    std::string broken;
};

struct SimulationReport
{
    std::vector<int> totals;  // one per game, in the order of their seeds
    long long actions{};
    // With costs: what each choice cost, game after game in the order of
    // their seeds, and what each game's review came to.
    std::vector<double> costs;
    std::vector<coach::ReviewSummary> reviews;
    std::optional<Failure> failure;

    double mean() const;
    double standardDeviation() const;
    int lowest() const;
    int highest() const;
    // How many totals fall into each band of width points, from 0 up.
    std::vector<int> histogram(int width) const;
};

// Plays games through the game core alone, each until one game has ended,
// checking the invariants after every action. Games run on several threads
// but give the same report for the same options.
SimulationReport simulate(const SimulationOptions& options);

} // namespace sim
