#pragma once

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace runtime {

// How many threads the machine runs at once for this process: the
// processors it may run on (fewer than the machine has under taskset or in
// a container), one where it cannot tell. More threads than that only
// take turns, and keep the window's thread waiting for its turn.
inline int processorCount()
{
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
#endif
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

} // namespace runtime
