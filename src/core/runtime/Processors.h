#pragma once

#include <algorithm>
#include <thread>

namespace runtime {

// How many threads the machine runs at once: one where it cannot tell.
inline int processorCount()
{
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

} // namespace runtime
