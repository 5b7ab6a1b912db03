/*
 * Sleeps to absolute times on the steady clock, each derived from the one stored before.
 */
#include "ui/platform/PacedSleep.h"

#include <thread>

namespace platform {

void PacedSleep::operator()(int milliseconds)
{
    m_due = nextDue(m_due, Clock::now(), std::chrono::milliseconds(milliseconds));
    std::this_thread::sleep_until(m_due);
}

PacedSleep::Clock::time_point PacedSleep::nextDue(Clock::time_point previousDue, Clock::time_point now,
                                                 std::chrono::milliseconds wait)
{
    const Clock::time_point paced = previousDue + wait;
    // Due at 100 with a wait of 50: begun at 120 it ends at 150, begun at 170 it ends at 220.
    return paced > now ? paced : now + wait;
}

} // namespace platform
