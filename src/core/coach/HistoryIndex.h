#pragma once

#include "core/coach/RecordStore.h"

#include <QHash>
#include <QString>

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

// The records of the folder ("*.json"), by name; none when it is missing.
std::vector<ListedFile> listRecords(const QString& directory);

// What reading a record gave: its summary (its file left out), or what is
// wrong with it.
struct Entry
{
    Stamp stamp;
    std::variant<GameSummary, QString> read;
};

using Index = QHash<QString, Entry>;

// The folder's index, or none when it is missing or cannot be read.
Index load(const QString& directory);
// Replaces the folder's index in one step; an index that cannot be written
// is not kept, which only costs time.
void save(const QString& directory, const Index& index);

} // namespace coach::history_index
