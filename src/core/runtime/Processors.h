#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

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

// How many threads forEachOnThreads runs for so many items: one a
// processor, and never more than the items.
inline std::size_t threadsFor(std::size_t items)
{
    return std::clamp<std::size_t>(static_cast<std::size_t>(processorCount()), 1, std::max<std::size_t>(1, items));
}

// Calls work(thread, index) for every index below count, on threadsFor(count)
// threads, each taking every n-th index, and returns once all are done.
// The thread, from 0, lets the work keep what is not shared apart.
template <typename Work>
void forEachOnThreads(std::size_t count, const Work& work)
{
    const std::size_t threads = threadsFor(count);
    std::vector<std::jthread> workers;
    for (std::size_t thread = 0; thread < threads; ++thread)
        workers.emplace_back([&work, thread, threads, count] {
            for (std::size_t index = thread; index < count; index += threads)
                work(thread, index);
        });
}

} // namespace runtime
