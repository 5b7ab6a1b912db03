// The explanations in the coach's windows: a step of the review to the
// explanation of its decision shown in the panel, which is to take at most
// 100 ms once the breakdown is there; and the first breakdown as the
// program works it out, on a thread of its own while the window's thread
// turns, beside the strategy table as the coach's window computes it, in
// the same run: how long each takes, the most memory each holds at once,
// and the longest the event loop stalls meanwhile (the desk is to answer
// within 50 ms).
#include "CoachBench.h"

#include "art/DieFaceSheet.h"
#include "core/coach/Review.h"
#include "core/runtime/Processors.h"
#include "core/sim/Policies.h"
#include "core/strategy/StateTable.h"
#include "ui/coach/CoachWindow.h"
#include "ui/coach/ExplanationSource.h"
#include "ui/coach/ReviewWindow.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr double StepGoalMs = 100;
constexpr double StallGoalMs = 50;
constexpr int ComputingTimeoutMs = 120'000;

// The peak of the memory the process holds, from the kernel's count of its
// pages (VmHWM), set back to what it holds now when asked.
class PeakMemory
{
public:
    PeakMemory()
    {
        // "5" sets the peak back to the resident size (Linux 4.0 and later).
        std::ofstream("/proc/self/clear_refs") << "5";
        m_before = statusKilobytes("VmRSS:");
    }

    // Megabytes above what the process held when this was made.
    double megabytesAbove() const { return static_cast<double>(statusKilobytes("VmHWM:") - m_before) / 1024; }

private:
    static long statusKilobytes(const std::string& field)
    {
        std::ifstream status("/proc/self/status");
        for (std::string word; status >> word;)
            if (word == field) {
                long kilobytes = 0;
                status >> kilobytes;
                return kilobytes;
            }
        return 0;
    }

    long m_before{};
};

std::shared_ptr<const strategy::StateTable> wholeTable()
{
    static const auto table = std::make_shared<const strategy::StateTable>(*strategy::StateTable::compute());
    return table;
}

std::shared_ptr<const strategy::BreakdownTable> wholeBreakdown()
{
    static const auto breakdown =
        std::make_shared<const strategy::BreakdownTable>(*strategy::BreakdownTable::compute(*wholeTable()));
    return breakdown;
}

// Each iteration works out the strategy table as the coach's window does
// as it opens, then the breakdown as the program does the first time a
// review opens, each while the window's thread turns. Timed by the
// breakdown; the table's figures and the ratios are counters.
void BreakTheTableDownAsTheProgramDoes(benchmark::State& state)
{
    const QImage faceSheet = art::drawDieFaceSheet();
    // The table the breakdown starts from, as the coach's window has it.
    const std::shared_ptr<const strategy::StateTable> table = wholeTable();
    GameOver observer;
    const game::Game game([](int range) { return range - 1; }, observer);
    double tableSeconds = 0;
    double tableMegabytes = 0;
    double breakdownMegabytes = 0;
    double tableStall = 0;
    double breakdownStall = 0;
    for (auto _ : state) {
        {
            const PeakMemory peak;
            LongestStall stall;
            const auto asked = std::chrono::steady_clock::now();
            CoachWindow coach(game, faceSheet);
            coach.computeTable();
            if (!QTest::qWaitFor([&] { return coach.coach().hasTable(); }, ComputingTimeoutMs)) {
                state.SkipWithError("the strategy table did not come");
                return;
            }
            tableSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
            tableStall = std::max(tableStall, stall.milliseconds());
            tableMegabytes = peak.megabytesAbove();
        }

        const PeakMemory peak;
        LongestStall stall;
        const auto asked = std::chrono::steady_clock::now();
        coach_view::ExplanationSource source;
        QSignalSpy ready(&source, &coach_view::ExplanationSource::ready);
        source.setTable(table);
        source.want();
        if (!ready.wait(ComputingTimeoutMs)) {
            state.SkipWithError("the breakdown did not come");
            return;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - asked;
        state.SetIterationTime(took.count());
        breakdownStall = std::max(breakdownStall, stall.milliseconds());
        breakdownMegabytes = peak.megabytesAbove();
        state.counters["times_the_table_s"] = took.count() / tableSeconds;
    }
    state.counters["threads"] = runtime::processorCount();
    state.counters["table_s"] = tableSeconds;
    state.counters["table_peak_MB"] = tableMegabytes;
    state.counters["breakdown_peak_MB"] = breakdownMegabytes;
    state.counters["times_the_table_MB"] = breakdownMegabytes / tableMegabytes;
    state.counters["table_stall_ms"] = tableStall;
    state.counters["breakdown_stall_ms"] = breakdownStall;
    state.counters["stall_goal_ms"] = StallGoalMs;
}
BENCHMARK(BreakTheTableDownAsTheProgramDoes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Steps the review of a recorded game from decision to decision, as Left
// and Right do, timed from the step until the panel with its explanation
// is drawn, the breakdown there already.
void ExplainAStepOfTheReview(benchmark::State& state)
{
    QTemporaryDir directory;
    sim::GreedyPolicy greedy;
    const coach::GameRecord record = playRecordedGame(7, greedy, directory.path());
    const coach::Valuation valuation(*wholeTable());
    coach_view::ExplanationSource source;
    source.setTables(wholeTable(), wholeBreakdown());
    coach_view::ReviewWindow review(coach::reviewOf(record.turns, valuation), record.started, *wholeTable(),
                                    art::drawDieFaceSheet(), source);
    review.show();
    if (!QTest::qWaitForWindowExposed(&review)) {
        state.SkipWithError("the review was not shown");
        return;
    }
    QWidget* const panel = review.findChild<QWidget*>(QStringLiteral("Position"));
    const int decisions = static_cast<int>(review.review().decisions.size());
    double slowest = 0;
    for (auto _ : state) {
        const int next = (review.current() + 1) % decisions;
        const auto asked = std::chrono::steady_clock::now();
        review.step(next);
        QCoreApplication::processEvents();
        panel->repaint();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - asked;
        state.SetIterationTime(took.count() / 1000);
        slowest = std::max(slowest, took.count());
    }
    state.counters["decisions"] = decisions;
    state.counters["slowest_ms"] = slowest;
    state.counters["goal_ms"] = StepGoalMs;
}
BENCHMARK(ExplainAStepOfTheReview)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

} // namespace
