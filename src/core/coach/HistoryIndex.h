#pragma once

#include "core/coach/RecordStore.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

// The history's index of a folder of records: what reading each record
// gave, kept beside the records so that a history of thousands of games
// opens without reading them all. It is never trusted over the records:
// an entry counts only while its file has the size and the time of
// modification it had when read, and a missing or damaged index is rebuilt
// from the records.
namespace coach::history_index {

inline constexpr const char* FileName = "history.index";

// A record file as the folder lists it.
struct Stamp
{
    qint64 size{};
    qint64 modified{};  // nanoseconds, as the file system keeps it

    friend bool operator==(const Stamp&, const Stamp&) = default;
};

struct ListedFile
{
    QString name;
    Stamp stamp;
};

// The "*.json" names of a folder: the regular files among them (a link to
// one counts) to be read as records, and the others with what stands there
// instead, or why it cannot be looked at.
struct Listing
{
    std::vector<ListedFile> records;
    std::vector<RecordError> others;
};

// The stamp of the regular file (a link followed); nothing when something
// else stands there or nothing can be looked at.
std::optional<Stamp> stampOf(const QString& file);

// Lists the folder; a missing folder has nothing. Throws a RecordError
// naming the folder when it cannot be listed (no permission, a link loop,
// not a folder).
Listing listRecords(const QString& directory);

// What reading a record gave: its summary (its file left out), or what is
// wrong with it.
struct Entry
{
    Stamp stamp;
    std::variant<GameSummary, QString> read;

    friend bool operator==(const Entry&, const Entry&) = default;
};

using Index = QHash<QString, Entry>;

// The index as its file holds it.
QByteArray encode(const Index& index);
// An index read back from its file's bytes: none when they are not one
// that encode makes, or hold a game no record can have.
Index decode(QByteArrayView bytes);

// Why the folder's index is neither read nor replaced: something that is
// not a file of ours stands in its place. Nothing when it can be used.
std::optional<RecordError> unusable(const QString& directory);

// The folder's index, or none when it is missing or cannot be read.
Index load(const QString& directory);
// Replaces the folder's index in one step; an index that cannot be written
// is not kept, which only costs time.
void save(const QString& directory, const Index& index);

} // namespace coach::history_index
