#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace runtime {

// How many threads the machine runs at once: one where it cannot tell.
inline int processorCount()
{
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
