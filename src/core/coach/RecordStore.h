#pragma once

#include "core/coach/GameRecord.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

namespace coach {

class Valuation;

// The records of coached games: one JSON file per game in one directory.
// Each file is replaced in one step, so a reader never sees half a record,
// and each copy of the game names its files apart, so two copies never
// write the same file.

// "games" in the game's data directory, ~/.local/share/velmo/games.
QString defaultRecordsDirectory();

// A file name for a game that started then, in the directory: the start
// time, this process and a count, so that no other copy of the game and no
// other game of this one picks the same.
QString newRecordFile(const QString& directory, const QDateTime& started);

// Writes the record into the file, replacing it in one step; creates the
// directory when it is missing. Throws a RecordError on failure, the file
// as it was left untouched.
void writeRecord(const QString& file, const GameRecord& record);

// Puts the record just written into its folder's history index, so that
// the next history need not read it again. An index that cannot be used or
// written is left as it is, which only costs time.
void addToIndex(const QString& file, const GameRecord& record);

// Reads and checks one record; throws a RecordError naming the file.
GameRecord readRecord(const QString& file);

// One game as the history lists it.
struct GameSummary
{
    QString file;
    QDateTime started;
    QDateTime ended;
    bool finished{};
    int finalTotal{};  // of an unfinished game, the points fixed
    int turns{};
    // Nothing when the record was never valued and no table was at hand.
    std::optional<ReviewSummary> review;
    bool adviceHidden{};  // as the record has it

    friend bool operator==(const GameSummary&, const GameSummary&) = default;
};

// The order of a history: the game started later first; the file name
// breaks ties, as it holds the start time too.
bool newerFirst(const GameSummary& a, const GameSummary& b);

// The records of a directory: the finished games newest first, the
// unfinished ones newest first apart from them, and the records that could
// not be read.
struct History
{
    std::vector<GameSummary> games;
    std::vector<GameSummary> unfinished;
    // Every "*.json" of the folder left out, with why: damaged, impossible
    // figures, or no regular file (a FIFO, a device, a folder, a link loop).
    std::vector<RecordError> unreadable;
    // Set when something that is no index of ours stands in the index's
    // place (a symbolic link, a FIFO...): it is left alone, and the records
    // are read without it.
    std::optional<RecordError> indexUnused;
};

// Reads every record of the directory (a missing directory has none). A
// record without a summary is valued with the valuation when one is given.
// A damaged record is listed among the unreadable and the others are read.
// What it read is kept in an index beside the records ("history.index"),
// so that the next time only the records changed since are read again.
// The new files of record and index writes that were killed are removed.
// Throws a RecordError naming the directory when it cannot be listed (no
// permission, a link loop, no directory).
History readHistory(const QString& directory, const Valuation* valuation = nullptr);

// How far a reading of the history has come: how many of the records it
// reads (those the index does not hold as they are) it has read. Called on
// the threads that read them, several at once.
using HistoryProgress = std::function<void(qsizetype read, qsizetype toRead)>;

// Reads the history as above, telling its progress after each record read,
// and giving up once asked to stop: nothing then, and the index is left as
// it was.
std::optional<History> readHistory(const QString& directory, const Valuation* valuation,
                                   const HistoryProgress& onProgress, std::stop_token stop);

} // namespace coach
