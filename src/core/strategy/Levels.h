#pragma once

#include "core/strategy/Boxes.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <stop_token>
#include <thread>
#include <vector>

namespace strategy {

// Every set of fixedCount fixed boxes that holds the boxes of `from`: the
// turn states of one level of the backward induction.
inline std::vector<BoxMask> statesOfLevel(int fixedCount, BoxMask from)
{
    std::vector<BoxMask> states;
    for (int fixed = 0; fixed < AllBoxes; ++fixed)
        if (std::popcount(static_cast<unsigned>(fixed)) == fixedCount && (fixed & from) == from)
            states.push_back(static_cast<BoxMask>(fixed));
    return states;
}

// Calls solve(worker, fixed) for every state of the level, shared out between
// threads, each with a Worker of its own; the states of a level depend only
// on those of the next. Work is handed out in small runs of states, so that
// all threads stay busy to the end although states differ in cost. False when
// stop was requested first.
template <typename Worker, typename Solve>
bool solveLevel(int fixedCount, BoxMask from, int threads, const std::stop_token& stop, const Solve& solve)
{
    constexpr std::size_t StatesPerTake = 8;
    const std::vector<BoxMask> states = statesOfLevel(fixedCount, from);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        Worker worker;
        while (!stop.stop_requested()) {
            const std::size_t first = next.fetch_add(StatesPerTake);
            if (first >= states.size())
                return;
            const std::size_t last = std::min(first + StatesPerTake, states.size());
            for (std::size_t i = first; i < last; ++i)
                solve(worker, states[i]);
        }
    };
    {
        const std::size_t helpers = std::min(static_cast<std::size_t>(std::max(1, threads) - 1),
                                             states.size() / StatesPerTake);
        std::vector<std::jthread> running;
        for (std::size_t i = 0; i < helpers; ++i)
            running.emplace_back(work);
        work();
    }
    return !stop.stop_requested();
}

} // namespace strategy
