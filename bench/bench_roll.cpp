// The pace of a roll as the player sees it: one throw of all five dice,
// pressed on the real desk's "Shoot" button, with the game's own random
// source and its real sleep. The animation is designed to sleep 768 ms
// (16 frames of 16 waits of 3 ms); what the roll costs besides shows as the
// time above that.
#include "ui/desk/Desk.h"
#include "ui/platform/Application.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr double DesignedSleepMs = game::Game::RollFrames * game::Game::WaitsPerFrame * 3;

void RollFiveDiceOnTheDesk(benchmark::State& state)
{
    TGameDesk desk;
    desk.show();
    if (!QTest::qWaitForWindowExposed(&desk)) {
        state.SkipWithError("the desk was not shown");
        return;
    }
    auto* const newGame = desk.findChild<QAction*>(QStringLiteral("NewGameN2"));
    auto* const shoot = desk.findChild<QPushButton*>(QStringLiteral("RollBtn"));
    if (!newGame || !shoot) {
        state.SkipWithError("the desk has no New Game or no Shoot");
        return;
    }
    double slowestMs = 0;
    for (auto _ : state) {
        // Each throw starts a fresh game, whose first roll throws all five.
        newGame->trigger();
        QTest::mouseClick(shoot, Qt::LeftButton);
        const auto pressed = std::chrono::steady_clock::now();
        QTest::mouseClick(shoot, Qt::LeftButton);
        const std::chrono::duration<double> rolled = std::chrono::steady_clock::now() - pressed;
        if (desk.game().state().Phase != game::PhaseRoll2) {
            state.SkipWithError("the press did not roll the dice");
            return;
        }
        state.SetIterationTime(rolled.count());
        slowestMs = std::max(slowestMs, rolled.count() * 1000);
    }
    state.counters["slowest_ms"] = slowestMs;
    state.counters["designed_sleep_ms"] = DesignedSleepMs;
}
BENCHMARK(RollFiveDiceOnTheDesk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
