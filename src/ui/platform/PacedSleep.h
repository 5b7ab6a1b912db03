#pragma once

#include <chrono>

namespace platform {

// The real sleep of a run of waits that should keep a steady pace, such as
// the waits of a roll. Each wait ends its time after the previous one was due
// to end rather than after it began, so that the work done between the waits
// and the kernel's lateness in waking the program do not add up over the
// run. A wait that begins after the time it would be due (the first of a
// run, or one after a modal window held the run) sleeps its whole time.
class PacedSleep
{
public:
    using Clock = std::chrono::steady_clock;

    void operator()(int milliseconds);

    // When a wait of the given length that begins at now ends, the previous
    // wait having been due at previousDue.
    static Clock::time_point nextDue(Clock::time_point previousDue, Clock::time_point now,
                                     std::chrono::milliseconds wait);

private:
    Clock::time_point m_due{};
};

} // namespace platform
