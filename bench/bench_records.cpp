#include "core/coach/GameRecorder.h"
#include "core/coach/RecordStore.h"
#include "core/coach/Review.h"
#include "core/sim/Policies.h"
#include "core/strategy/StateTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

const strategy::StateTable& wholeTable()
{
    static const strategy::StateTable table = *strategy::StateTable::compute();
    return table;
}

// A whole game of the greedy player, who throws dice again on most turns,
// as its record keeps it.
coach::GameRecord greedyGame(std::uint32_t seed)
{
    struct Quiet : game::GameObserver
    {
    } quiet;
    std::mt19937 dice{seed};
    game::Game played([&](int range) { return std::uniform_int_distribution<int>{0, range - 1}(dice); }, quiet);
    QTemporaryDir folder;
    coach::GameRecorder recorder(played, folder.path());
    sim::GreedyPolicy player;
    sim::Random choices{seed};
    played.Shoot();
    while (!recorder.record().finished())
        sim::apply(played, player.next(played, choices));
    return recorder.record();
}

// The review of a recorded game, from the record alone: its decisions
// valued with the table (one turn plan per turn) and summed up.
void ReviewARecordedGame(benchmark::State& state)
{
    const strategy::StateTable& table = wholeTable();
    const coach::GameRecord record = greedyGame(1);
    for (auto _ : state) {
        const coach::Valuation valuation(table);
        benchmark::DoNotOptimize(coach::reviewOf(record.turns, valuation));
    }
    state.counters["decisions"] = static_cast<double>(coach::decisionsOf({record.turns, {}}).size());
}
BENCHMARK(ReviewARecordedGame)->Unit(benchmark::kMillisecond);

// A folder of finished games, each with its review, as the coach keeps them.
class RecordsFolder
{
public:
    explicit RecordsFolder(int games)
    {
        const coach::Valuation valuation(wholeTable());
        coach::GameRecord record = greedyGame(2);
        record.summary = coach::summaryOf(coach::reviewOf(record.turns, valuation));
        const QDateTime first(QDate(2026, 1, 1), QTime(9, 0), Qt::OffsetFromUTC, 3600);
        for (int game = 0; game < games; ++game) {
            record.started = first.addSecs(game * 600);
            record.ended = record.started.addSecs(300);
            coach::writeRecord(coach::newRecordFile(m_folder.path(), record.started), record);
        }
    }

    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

// Opening the history, newest first. With the folder's index, as after
// the first opening: the folder listed, the index read and every entry
// checked against its file. The target is half a second for 10,000 games.
void OpenAHistory(benchmark::State& state)
{
    const auto games = static_cast<int>(state.range(0));
    const RecordsFolder folder(games);
    coach::readHistory(folder.path());
    std::size_t listed = 0;
    for (auto _ : state)
        listed = coach::readHistory(folder.path()).games.size();
    if (listed != static_cast<std::size_t>(games))
        state.SkipWithError("the history did not list every game");
    state.counters["games"] = static_cast<double>(listed);
}
BENCHMARK(OpenAHistory)->ArgName("games")->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The first opening, without the index: every record read and checked on
// the machine's threads, and the index written.
void OpenAHistoryWithoutItsIndex(benchmark::State& state)
{
    const auto games = static_cast<int>(state.range(0));
    const RecordsFolder folder(games);
    const QString index = QDir(folder.path()).filePath(QStringLiteral("history.index"));
    std::size_t listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(index);
        state.ResumeTiming();
        listed = coach::readHistory(folder.path()).games.size();
    }
    if (listed != static_cast<std::size_t>(games))
        state.SkipWithError("the history did not list every game");
    state.counters["games"] = static_cast<double>(listed);
}
BENCHMARK(OpenAHistoryWithoutItsIndex)->ArgName("games")->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
