/*
 * Both methods share one engine, so until Randomize reseeds it, each run draws the same numbers.
 */
#include "core/runtime/RandomGenerator.h"

#include <chrono>

namespace runtime {

void RandomGenerator::Randomize()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    m_engine.seed(static_cast<std::mt19937::result_type>(now));
}

int RandomGenerator::Random(int range)
{
    // range must be at least 1, or the upper bound falls below the lower.
    return std::uniform_int_distribution<int>{0, range - 1}(m_engine);
}

} // namespace runtime
