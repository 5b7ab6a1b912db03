// The coach's windows on a long history: opening the history of 10,000
// recorded games, from reading the files to the window showing them all,
// which is to take at most 0.5 s, with the index the history keeps beside
// the records and the first time, without it, and the longest the event
// loop stalls meanwhile (the desk is to answer within 50 ms); opening the
// review of one recorded game, from its file to the window shown; and a
// session of drills, from "Practise my mistakes" to its first position
// shown, which is to take at most 0.1 s with the deck made already, and the
// first time, without it.
#include "CoachBench.h"

#include "art/DieFaceSheet.h"
#include "core/coach/DrillSession.h"
#include "core/coach/GameRecorder.h"
#include "core/coach/RecordStore.h"
#include "core/game/Game.h"
#include "core/sim/Policies.h"
#include "core/strategy/StateTable.h"
#include "ui/coach/DrillWindow.h"
#include "ui/coach/HistoryModel.h"
#include "ui/coach/HistoryWindow.h"
#include "ui/coach/RetryPanel.h"
#include "ui/coach/ReviewWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

namespace {

constexpr int HistoryGames = 10'000;
// Distinct games played to fill the history; each is kept under many dates.
constexpr int DistinctGames = 60;
constexpr double HistoryGoalSeconds = 0.5;
constexpr double StallGoalMs = 50;
constexpr double DrillGoalSeconds = 0.1;

// A directory of recorded games, each valued as a coached game's record is,
// two hours apart, and the table that valued them.
struct RecordedHistory
{
    RecordedHistory()
        : table{*strategy::StateTable::compute()}
    {
        const coach::Valuation valuation(table);
        sim::GreedyPolicy greedy;
        sim::OptimalPolicy optimal(table);
        const QString scratch = directory.filePath(QStringLiteral("scratch"));
        std::vector<coach::GameRecord> played;
        for (int seed = 1; seed <= DistinctGames; ++seed) {
            sim::Policy& policy = seed % 2 ? static_cast<sim::Policy&>(greedy) : optimal;
            coach::GameRecord record = playRecordedGame(static_cast<std::uint32_t>(seed), policy, scratch);
            record.summary = coach::summaryOf(coach::reviewOf(record.turns, valuation));
            played.push_back(std::move(record));
        }
        const QDateTime first(QDate(2024, 1, 1), QTime(9, 0));
        for (int index = 0; index < HistoryGames; ++index) {
            coach::GameRecord record = played[static_cast<std::size_t>(index % DistinctGames)];
            record.started = first.addSecs(2 * 3600LL * index);
            record.ended = record.started.addSecs(600);
            const QString file = coach::newRecordFile(games(), record.started);
            coach::writeRecord(file, record);
            if (index == 0)
                oneGame = file;
        }
        // The first reading writes the index that the next ones use.
        coach::readHistory(games(), &valuation);
    }

    QString games() const { return directory.filePath(QStringLiteral("games")); }
    QString index() const { return QDir(games()).filePath(QStringLiteral("history.index")); }

    QTemporaryDir directory;
    strategy::StateTable table;
    QString oneGame;
};

const RecordedHistory& recordedHistory()
{
    static const RecordedHistory history;
    return history;
}

// Times making the window until it is shown, as the player waits for it,
// after an untimed preparation.
template <typename MakeWindow, typename Prepare>
void timeWindowShown(benchmark::State& state, const MakeWindow& makeWindow, const Prepare& prepare)
{
    double slowest = 0;
    for (auto _ : state) {
        prepare();
        const auto asked = std::chrono::steady_clock::now();
        const std::unique_ptr<QWidget> window = makeWindow();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            state.SkipWithError("the window was not shown");
            return;
        }
        QCoreApplication::processEvents();
        const std::chrono::duration<double> shown = std::chrono::steady_clock::now() - asked;
        state.SetIterationTime(shown.count());
        slowest = std::max(slowest, shown.count());
    }
    state.counters["slowest_s"] = slowest;
}

// With the argument 1 the index is there, as at every opening but the
// first; with 0 it is removed before each. Timed from the window asked for
// to every game shown, the records read in the background meanwhile.
void OpenTheHistoryOf10000Games(benchmark::State& state)
{
    const RecordedHistory& history = recordedHistory();
    const QImage faceSheet = art::drawDieFaceSheet();
    const bool withIndex = state.range(0) == 1;
    int rows = 0;
    double slowest = 0;
    double longestStall = 0;
    for (auto _ : state) {
        if (!withIndex)
            QFile::remove(history.index());
        LongestStall stall;
        const auto asked = std::chrono::steady_clock::now();
        coach_view::HistoryWindow window(history.games(), history.table, faceSheet);
        QEventLoop shown;
        QObject::connect(&window, &coach_view::HistoryWindow::historyShown, &shown, &QEventLoop::quit);
        window.show();
        if (window.isReading())
            shown.exec();
        QCoreApplication::processEvents();
        const std::chrono::duration<double> full = std::chrono::steady_clock::now() - asked;
        state.SetIterationTime(full.count());
        slowest = std::max(slowest, full.count());
        longestStall = std::max(longestStall, stall.milliseconds());
        rows = window.model().rowCount();
    }
    if (rows != HistoryGames)
        state.SkipWithError("the history does not list every game");
    state.counters["games"] = rows;
    state.counters["slowest_s"] = slowest;
    state.counters["goal_s"] = HistoryGoalSeconds;
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["stall_goal_ms"] = StallGoalMs;
}
BENCHMARK(OpenTheHistoryOf10000Games)
    ->ArgName("index")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// The floor of the above: reading the records alone, without a window,
// with the index (1) or without it (0).
void ReadTheHistoryOf10000Games(benchmark::State& state)
{
    const RecordedHistory& history = recordedHistory();
    const coach::Valuation valuation(history.table);
    const bool withIndex = state.range(0) == 1;
    for (auto _ : state) {
        if (!withIndex) {
            state.PauseTiming();
            QFile::remove(history.index());
            state.ResumeTiming();
        }
        const coach::History read = coach::readHistory(history.games(), &valuation);
        benchmark::DoNotOptimize(read.games.data());
    }
}
BENCHMARK(ReadTheHistoryOf10000Games)
    ->ArgName("index")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void OpenTheReviewOfARecordedGame(benchmark::State& state)
{
    const RecordedHistory& history = recordedHistory();
    const QImage faceSheet = art::drawDieFaceSheet();
    timeWindowShown(
        state,
        [&] {
            const coach::GameRecord record = coach::readRecord(history.oneGame);
            const coach::Valuation valuation(history.table);
            return std::make_unique<coach_view::ReviewWindow>(coach::reviewOf(record.turns, valuation), record.started,
                                                              history.table, faceSheet);
        },
        [] {});
}
BENCHMARK(OpenTheReviewOfARecordedGame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// With the argument 1 the deck is made already, as at every session but
// the first; with 0 it is removed before each, and every record is valued.
void ShowTheFirstDrillOf10000Games(benchmark::State& state)
{
    const RecordedHistory& history = recordedHistory();
    const QString deck = coach::deckFileFor(history.games());
    const bool withDeck = state.range(0) == 1;
    if (withDeck)
        coach::DrillSession::open(history.games(), deck, history.table, QDate::currentDate());
    coach_view::HistoryWindow window(history.games(), history.table, art::drawDieFaceSheet());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the history was not shown");
        return;
    }
    auto* practise = window.findChild<QPushButton*>(QStringLiteral("PractiseMistakes"));
    double slowest = 0;
    std::size_t cards = 0;
    for (auto _ : state) {
        if (!withDeck)
            QFile::remove(deck);
        const auto asked = std::chrono::steady_clock::now();
        practise->click();
        coach_view::DrillWindow* drill = window.drill();
        // The session is dealt on a thread, and shown once the event loop takes its result.
        QSignalSpy dealt(drill, &coach_view::DrillWindow::dealt);
        const bool shown = dealt.wait(60'000) && QTest::qWaitForWindowExposed(drill);
        QCoreApplication::processEvents();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - asked;
        if (!shown || !drill->panel()->isVisible()) {
            state.SkipWithError("no position was shown");
            return;
        }
        state.SetIterationTime(took.count());
        slowest = std::max(slowest, took.count());
        cards = drill->session()->deckSize();
    }
    state.counters["slowest_s"] = slowest;
    state.counters["goal_s"] = DrillGoalSeconds;
    state.counters["cards"] = static_cast<double>(cards);
}
BENCHMARK(ShowTheFirstDrillOf10000Games)
    ->ArgName("deck")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace
