#include "core/scores/HiScoreFile.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

const QByteArray& savedFile()
{
    static const QByteArray bytes = scores::encodeHiScores(scores::defaultHiScores());
    return bytes;
}

// Reading the 400 bytes into ten rows, names decoded from the code page.
void DecodeTable(benchmark::State& state)
{
    for (auto _ : state) {
        const scores::HiScoreTable table = scores::decodeHiScores(savedFile());
        for (const auto& entry : table)
            benchmark::DoNotOptimize(entry.Name.text());
    }
}
BENCHMARK(DecodeTable);

void EncodeTable(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(scores::encodeHiScores(scores::defaultHiScores()));
}
BENCHMARK(EncodeTable);

// Storing a typed name: the longest case is a name that overflows the field.
void StoreLongName(benchmark::State& state)
{
    const QString name = state.range(0) == 0 ? QString(200, QLatin1Char('N')) : QString(200, QChar(0x5C71));
    for (auto _ : state)
        benchmark::DoNotOptimize(scores::toCodePage(name, scores::NameCapacity));
}
BENCHMARK(StoreLongName)->Arg(0)->Arg(1);

void RankIntoTable(benchmark::State& state)
{
    for (auto _ : state) {
        scores::HiScoreTable table = scores::defaultHiScores();
        benchmark::DoNotOptimize(scores::RecordScore(table, 300, QDate(2024, 3, 5)));
    }
}
BENCHMARK(RankIntoTable);

// One save and one load, as one display of the board does them; the save
// flushes to disk.
void SaveAndLoadFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const scores::HiScoreFile file(dir.filePath(QStringLiteral("HISCORE.DAT")));
    for (auto _ : state) {
        file.save(scores::defaultHiScores());
        benchmark::DoNotOptimize(file.load());
    }
}
BENCHMARK(SaveAndLoadFile)->Unit(benchmark::kMicrosecond);

} // namespace
