#include "ui/platform/PacedSleep.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using platform::PacedSleep;
using Clock = PacedSleep::Clock;

const Clock::time_point T0 = Clock::time_point() + 1h;

struct PaceRow
{
    const char* why;
    Clock::time_point previousDue;
    Clock::time_point now;
    Clock::time_point due;

    friend void PrintTo(const PaceRow& row, std::ostream* out) { *out << row.why; }
};

class PacedSleepTest : public ::testing::TestWithParam<PaceRow>
{};

// A wait ends 3 ms after the previous one was due, however late the program
// woke from that one and however long it worked since, as long as that due
// time still lies ahead; otherwise it sleeps its whole 3 ms from now.
TEST_P(PacedSleepTest, EndsAWaitAfterThePreviousOneWasDue)
{
    EXPECT_EQ(PacedSleep::nextDue(GetParam().previousDue, GetParam().now, 3ms), GetParam().due);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, PacedSleepTest,
    ::testing::Values(PaceRow{"the first wait", Clock::time_point(), T0, T0 + 3ms},
                      PaceRow{"woken on time", T0, T0, T0 + 3ms},
                      PaceRow{"woken late and busy since", T0, T0 + 2900us, T0 + 3ms},
                      PaceRow{"begun just at the next due time", T0, T0 + 3ms, T0 + 6ms},
                      PaceRow{"begun past the next due time", T0, T0 + 4ms, T0 + 7ms},
                      PaceRow{"after a modal window held the run", T0, T0 + 10s, T0 + 10s + 3ms}),
    [](const auto& row) { return std::to_string(row.index); });

} // namespace
