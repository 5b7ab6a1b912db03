#include "core/coach/RecordStore.h"

#include "core/strategy/StateTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <thread>
#include <variant>

namespace coach {

namespace {

// A record is a few kilobytes; anything far larger is not one, and is not
// read into memory whole.
constexpr qint64 LargestRecordBytes = 1 << 20;

// A record read for the history: its summary, and the record itself only
// while it waits to be valued.
struct ReadGame
{
    GameSummary summary;
    std::optional<GameRecord> unvalued;
};

using ReadOutcome = std::variant<ReadGame, RecordError>;

GameSummary listed(const QString& file, const GameRecord& record)
{
    return {file,
            record.started,
            record.ended,
            record.finished(),
            record.total(),
            static_cast<int>(record.turns.size()),
            record.summary};
}

ReadOutcome readForHistory(const QString& file)
{
    try {
        GameRecord record = readRecord(file);
        ReadGame read{listed(file, record), std::nullopt};
        if (!record.summary)
            read.unvalued = std::move(record);
        return read;
    } catch (const RecordError& error) {
        return error;
    }
}

// Reads the files on the machine's threads, each thread every n-th file.
std::vector<ReadOutcome> readAll(const QStringList& files)
{
    std::vector<std::optional<ReadOutcome>> results(static_cast<std::size_t>(files.size()));
    const int threads = std::clamp(strategy::defaultThreads(), 1, std::max(1, static_cast<int>(files.size())));
    {
        std::vector<std::jthread> readers;
        for (int first = 0; first < threads; ++first)
            readers.emplace_back([&, first] {
                for (qsizetype index = first; index < files.size(); index += threads)
                    results[static_cast<std::size_t>(index)] = readForHistory(files[index]);
            });
    }
    std::vector<ReadOutcome> outcomes;
    outcomes.reserve(results.size());
    for (std::optional<ReadOutcome>& result : results)
        outcomes.push_back(std::move(*result));
    return outcomes;
}

} // namespace

// Named outright rather than by the application's name, so that the game
// and velmo-coach find the same folder.
QString defaultRecordsDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/velmo/games");
}

QString newRecordFile(const QString& directory, const QDateTime& started)
{
    static std::atomic<int> made{0};
    return QStringLiteral("%1/%2-p%3-%4.json")
        .arg(directory, started.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")))
        .arg(QCoreApplication::applicationPid())
        .arg(++made);
}

void writeRecord(const QString& file, const GameRecord& record)
{
    const QString directory = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(directory))
        throw RecordError{file, QStringLiteral("its folder cannot be made")};
    QSaveFile save(file);
    const QByteArray json = toJson(record);
    if (!save.open(QIODevice::WriteOnly) || save.write(json) != json.size() || !save.commit())
        throw RecordError{file, QStringLiteral("cannot be written (%1)").arg(save.errorString())};
}

GameRecord readRecord(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw RecordError{file, QStringLiteral("cannot be read (%1)").arg(in.errorString())};
    if (in.size() > LargestRecordBytes)
        throw RecordError{file, QStringLiteral("too large for a game record (%1 bytes)").arg(in.size())};
    const QByteArray json = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw RecordError{file, QStringLiteral("cannot be read (%1)").arg(in.errorString())};
    return fromJson(json, file);
}

History readHistory(const QString& directory, const Valuation* valuation)
{
    const QDir dir(directory);
    QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files);
    for (QString& file : files)
        file = dir.filePath(file);

    History history;
    for (ReadOutcome& outcome : readAll(files)) {
        if (RecordError* error = std::get_if<RecordError>(&outcome)) {
            history.unreadable.push_back(std::move(*error));
            continue;
        }
        ReadGame& read = std::get<ReadGame>(outcome);
        if (!read.summary.finished) {
            ++history.unfinished;
            continue;
        }
        if (read.unvalued && valuation)
            read.summary.review = summaryOf(reviewOf(*read.unvalued, *valuation));
        history.games.push_back(std::move(read.summary));
    }
    // Newest first; the file name breaks ties, as it holds the start time too.
    std::ranges::sort(history.games, [](const GameSummary& a, const GameSummary& b) {
        return a.started != b.started ? a.started > b.started : a.file > b.file;
    });
    return history;
}

} // namespace coach
