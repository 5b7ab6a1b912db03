#pragma once

#include <cstdint>
#include <random>

namespace runtime {

// The run time's pseudo-random generator: seeded once from the clock, then
// gives uniform integers.
class RandomGenerator
{
public:
    // Seeds the generator from the clock.
    void Randomize();

    // A uniform integer in 0 .. range - 1.
    int Random(int range);

private:
    std::mt19937 m_engine{};
};

} // namespace runtime
