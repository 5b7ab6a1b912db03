#include "core/coach/RecordStore.h"

#include "core/coach/HistoryIndex.h"
#include "core/coach/Review.h"
#include "core/runtime/Processors.h"
#include "core/runtime/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <variant>

namespace coach {

namespace {

// A record is a few kilobytes; anything far larger is not one, and is not
// read into memory whole.
constexpr qint64 LargestRecordBytes = 1 << 20;

namespace index = history_index;

// The game as the history lists it, its file left for the caller.
GameSummary listed(const GameRecord& record)
{
    return {QString(),
            record.started,
            record.ended,
            record.finished(),
            record.total(),
            static_cast<int>(record.turns.size()),
            record.summary,
            record.adviceHidden};
}

// What reading the record gives the index: its summary without its file,
// or what is wrong with it.
std::variant<GameSummary, QString> readForIndex(const QString& file)
{
    try {
        return listed(readRecord(file));
    } catch (const RecordError& error) {
        return error.problem();
    }
}

// Reads the files on the machine's threads until asked to stop: what was
// not read then is left as it was.
std::vector<std::variant<GameSummary, QString>> readAll(const QStringList& files, const HistoryProgress& onProgress,
                                                        const std::stop_token& stop)
{
    std::vector<std::variant<GameSummary, QString>> results(static_cast<std::size_t>(files.size()));
    std::atomic<qsizetype> read{0};
    runtime::forEachOnThreads(results.size(), [&](std::size_t, std::size_t at) {
        if (stop.stop_requested())
            return;
        results[at] = readForIndex(files[static_cast<qsizetype>(at)]);
        if (onProgress)
            onProgress(++read, files.size());
    });
    return results;
}

// The index of the records listed: the entries whose files are unchanged,
// and the other files read afresh. Tells whether it changed; nothing when
// asked to stop meanwhile.
std::optional<index::Index> indexNow(const QDir& dir, std::vector<index::ListedFile> listed, const index::Index& kept,
                                     bool& changed, const HistoryProgress& onProgress, const std::stop_token& stop)
{
    index::Index now;
    std::vector<index::ListedFile> toRead;
    for (index::ListedFile& file : listed) {
        const auto entry = kept.constFind(file.name);
        if (entry != kept.cend() && entry->stamp == file.stamp)
            now.insert(file.name, *entry);
        else
            toRead.push_back(std::move(file));
    }
    QStringList paths;
    for (const index::ListedFile& file : toRead)
        paths << dir.filePath(file.name);
    std::vector<std::variant<GameSummary, QString>> read = readAll(paths, onProgress, stop);
    if (stop.stop_requested())
        return std::nullopt;
    for (std::size_t at = 0; at < toRead.size(); ++at)
        now.insert(toRead[at].name, {toRead[at].stamp, std::move(read[at])});
    changed = !toRead.empty() || now.size() != kept.size();
    return now;
}

// Values the finished games of the index kept without a review, reading
// their records again on the machine's threads, until asked to stop; a
// record that changed meanwhile is left for the next time.
bool valueUnvalued(const QDir& dir, index::Index& games, const Valuation& valuation, const std::stop_token& stop)
{
    std::vector<std::pair<QString, GameSummary*>> unvalued;
    for (auto entry = games.begin(); entry != games.end(); ++entry)
        if (GameSummary* game = std::get_if<GameSummary>(&entry->read); game && game->finished && !game->review)
            unvalued.emplace_back(dir.filePath(entry.key()), game);
    // A valuation keeps the plan it made last: each thread has one of its own.
    std::vector<Valuation> valuations(runtime::threadsFor(unvalued.size()), valuation);
    std::atomic<bool> valued{false};
    runtime::forEachOnThreads(unvalued.size(), [&](std::size_t thread, std::size_t at) {
        if (stop.stop_requested())
            return;
        const auto& [file, game] = unvalued[at];
        try {
            game->review = summaryOf(reviewOf(readRecord(file).turns, valuations[thread]));
            valued = true;
        } catch (const RecordError&) {
        }
    });
    return valued;
}

} // namespace

bool newerFirst(const GameSummary& a, const GameSummary& b)
{
    return a.started != b.started ? a.started > b.started : a.file > b.file;
}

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
    try {
        runtime::replaceFile(file, toJson(record));
    } catch (const runtime::FileFailure& failure) {
        throw RecordError{file, QStringLiteral("cannot be written (%1)").arg(failure.reason())};
    }
}

void addToIndex(const QString& file, const GameRecord& record)
{
    const QFileInfo written(file);
    const QString directory = written.absolutePath();
    const std::optional<index::Stamp> stamp = index::stampOf(file);
    if (!stamp || index::unusable(directory))
        return;
    index::Index games = index::load(directory);
    games.insert(written.fileName(), {*stamp, listed(record)});
    index::save(directory, games);
}

GameRecord readRecord(const QString& file)
{
    std::optional<QByteArray> json;
    try {
        // One byte more than a record may have tells one that has more.
        json = runtime::readRegularFile(file, LargestRecordBytes + 1);
    } catch (const runtime::FileFailure& failure) {
        throw RecordError{file, QStringLiteral("cannot be read (%1)").arg(failure.reason())};
    }
    if (!json)
        throw RecordError{file, QStringLiteral("cannot be read (%1)").arg(runtime::notAFileReason(runtime::FileKind::Missing))};
    if (json->size() > LargestRecordBytes)
        throw RecordError{file, QStringLiteral("too large for a game record (more than %1 bytes)").arg(LargestRecordBytes)};
    return fromJson(*json, file);
}

History readHistory(const QString& directory, const Valuation* valuation)
{
    return *readHistory(directory, valuation, {}, {});
}

std::optional<History> readHistory(const QString& directory, const Valuation* valuation,
                                   const HistoryProgress& onProgress, std::stop_token stop)
{
    const QDir dir(directory);
    runtime::removeAbandonedTemporaries(directory);
    index::Listing listing = index::listRecords(directory);
    History history;
    history.unreadable = std::move(listing.others);
    history.indexUnused = index::unusable(directory);

    bool changed = false;
    std::optional<index::Index> games =
        indexNow(dir, std::move(listing.records), history.indexUnused ? index::Index{} : index::load(directory),
                 changed, onProgress, stop);
    if (!games)
        return std::nullopt;
    if (valuation && valueUnvalued(dir, *games, *valuation, stop))
        changed = true;
    if (stop.stop_requested())
        return std::nullopt;
    if (changed && !history.indexUnused && dir.exists())
        index::save(directory, *games);

    for (auto entry = games->cbegin(); entry != games->cend(); ++entry) {
        const QString file = dir.filePath(entry.key());
        if (const QString* problem = std::get_if<QString>(&entry->read)) {
            history.unreadable.emplace_back(file, *problem);
            continue;
        }
        const GameSummary& game = std::get<GameSummary>(entry->read);
        std::vector<GameSummary>& listed = game.finished ? history.games : history.unfinished;
        listed.push_back(game);
        listed.back().file = file;
    }
    for (std::vector<GameSummary>* listed : {&history.games, &history.unfinished})
        std::ranges::sort(*listed, newerFirst);
    std::ranges::sort(history.unreadable, {}, &RecordError::file);
    return history;
}

} // namespace coach
