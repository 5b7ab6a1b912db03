// The records and the history under real faults: a full disk, what a folder
// can hold in a record's or the index's place, folders that cannot be
// listed, and what killed writes leave behind.
#include "ReviewedRecord.h"
#include "support/FileInTheWay.h"
#include "support/ScoresTestSupport.h"
#include "support/SmallDisk.h"

#include "core/coach/GameRecorder.h"
#include "core/coach/HistoryIndex.h"
#include "core/coach/RecordStore.h"
#include "core/runtime/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using coach::GameRecord;
using coach::GameRecorder;
using coach::RecordError;
using scores_test::readFile;
using scores_test::writeFile;
using seeded::playTurns;
using seeded::SeededGame;

namespace index = coach::history_index;

// A finished game with a review whose figures add up.
GameRecord reviewedGame()
{
    return seeded::reviewedRecord(480.0, 10.0, 90.0, {1, 0, 0});
}

// What a test puts in a file's place: it returns where it stands, which
// may be elsewhere than path (a device).
using Placing = std::function<QString(const QString& path, const QString& elsewhere)>;

QString fifoAt(const QString& path, const QString&)
{
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    return path;
}

QString directoryAt(const QString& path, const QString&)
{
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
}

QString linkAt(const QString& path, const QString& target)
{
    EXPECT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
    return path;
}

QString deviceLinkAt(const QString& path, const QString&)
{
    return linkAt(path, QStringLiteral("/dev/zero"));
}

QString linkLoopAt(const QString& path, const QString&)
{
    return linkAt(path, path);
}

QString theDevice(const QString&, const QString&)
{
    return QStringLiteral("/dev/zero");
}

QString fileKind(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    return S_ISFIFO(status.st_mode) ? QStringLiteral("FIFO")
           : S_ISDIR(status.st_mode) ? QStringLiteral("directory")
           : S_ISLNK(status.st_mode) ? QStringLiteral("link")
           : S_ISREG(status.st_mode) ? QStringLiteral("file")
                                     : QStringLiteral("other");
}

struct OddRecord
{
    const char* label;
    Placing place;
    const char* readProblem;  // nothing: it reads as the record it leads to
    const char* writeProblem;
};

// Nothing in a record's place is opened in a way that can block, read
// without bound, or written through: each is named by what it is, and the
// file a link leads to stays as it was. The history names each of them
// with the same words and lists the sound records.
TEST(RecordFaults, WhatStandsInARecordsPlaceIsNamedAndNeverWrittenThrough)
{
    const OddRecord cases[] = {
        {"a FIFO", fifoAt, "cannot be read (it is a FIFO, not a file)", "cannot be written (it is a FIFO, not a file)"},
        {"a directory", directoryAt, "cannot be read (it is a directory, not a file)",
         "cannot be written (it is a directory, not a file)"},
        {"a link to a device", deviceLinkAt, "cannot be read (it is a device, not a file)",
         "cannot be written (it is a symbolic link, which is not written through)"},
        {"a device", theDevice, "cannot be read (it is a device, not a file)",
         "cannot be written (it is a device, not a file)"},
        {"a link loop", linkLoopAt, "cannot be read (Too many levels of symbolic links)",
         "cannot be written (it is a symbolic link, which is not written through)"},
        {"a link to a record in another folder", linkAt, nullptr,
         "cannot be written (it is a symbolic link, which is not written through)"},
    };
    const GameRecord record = reviewedGame();
    GameRecord shorter = record;
    shorter.turns.resize(3);
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("kept.json"));
    coach::writeRecord(target, record);
    const QByteArray targetBytes = readFile(target);
    coach::writeRecord(folder.filePath(QStringLiteral("sound.json")), record);

    std::vector<std::pair<QString, const char*>> expectedInHistory;
    int number = 0;
    for (const OddRecord& odd : cases) {
        SCOPED_TRACE(odd.label);
        const QString path = odd.place(folder.filePath(QStringLiteral("odd-%1.json").arg(++number)), target);
        const QString kindBefore = fileKind(path);
        if (odd.readProblem) {
            try {
                coach::readRecord(path);
                ADD_FAILURE() << "read";
            } catch (const RecordError& error) {
                EXPECT_EQ(error.problem(), QString::fromUtf8(odd.readProblem));
            }
            if (path.startsWith(folder.path()))
                expectedInHistory.emplace_back(path, odd.readProblem);
        } else {
            EXPECT_EQ(coach::readRecord(path), record);
        }
        try {
            coach::writeRecord(path, shorter);
            ADD_FAILURE() << "written";
        } catch (const RecordError& error) {
            EXPECT_EQ(error.problem(), QString::fromUtf8(odd.writeProblem));
        }
        EXPECT_EQ(fileKind(path), kindBefore);
        EXPECT_EQ(readFile(target), targetBytes) << "written through a link";
    }

    const coach::History history = coach::readHistory(folder.path());
    EXPECT_EQ(history.games.size(), 2u) << "the sound record and the one linked to";
    ASSERT_EQ(history.unreadable.size(), expectedInHistory.size());
    for (std::size_t i = 0; i < expectedInHistory.size(); ++i) {
        EXPECT_EQ(history.unreadable[i].file(), expectedInHistory[i].first);
        EXPECT_EQ(history.unreadable[i].problem(), QString::fromUtf8(expectedInHistory[i].second));
    }
    EXPECT_FALSE(history.indexUnused.has_value());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).filter(
                  QStringLiteral(".velmo-new-")),
              QStringList()) << "a refused write leaves no new file";
}

// A name the file system holds that is not valid UTF-8 cannot be opened
// again by the text the history shows: it is named for that, not as missing.
TEST(RecordFaults, ARecordNamedInBytesThatAreNoTextIsNamedForIt)
{
    QTemporaryDir folder;
    const QByteArray name = QFile::encodeName(folder.path()) + "/game-\xff\xfe.json";
    const QByteArray json = coach::toJson(reviewedGame());
    writeFile(folder.filePath(QStringLiteral("sound.json")), json);
    FILE* file = std::fopen(name.constData(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), file);
    std::fclose(file);

    const coach::History history = coach::readHistory(folder.path());
    EXPECT_EQ(history.games.size(), 1u);
    ASSERT_EQ(history.unreadable.size(), 1u);
    EXPECT_EQ(history.unreadable[0].problem(), QStringLiteral("cannot be read (its file name is not valid UTF-8)"));
    // Qt cannot name it either, to remove it with the folder.
    EXPECT_EQ(::unlink(name.constData()), 0);
}

// A record's size is bounded for every kind of file.
TEST(RecordFaults, ReadingARecordIsBoundedEvenOnADevice)
{
    try {
        coach::readRecord(QStringLiteral("/dev/zero"));
        ADD_FAILURE() << "read";
    } catch (const RecordError& error) {
        EXPECT_EQ(error.problem(), QStringLiteral("cannot be read (it is a device, not a file)"));
    }
}

// Something else in the index's place is left alone, the records are read
// without it, and the history says why the index is not used.
TEST(RecordFaults, WhatStandsInTheIndexsPlaceIsLeftAloneAndNamed)
{
    const struct
    {
        const char* label;
        Placing place;
        const char* reason;
    } cases[] = {
        {"a FIFO", fifoAt, "it is a FIFO, not a file"},
        {"a directory", directoryAt, "it is a directory, not a file"},
        {"a link to a file in another folder", linkAt, "it is a symbolic link, which is not written through"},
    };
    const GameRecord record = reviewedGame();
    for (const auto& odd : cases) {
        SCOPED_TRACE(odd.label);
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("precious"));
        writeFile(target, "not to be overwritten");
        coach::writeRecord(folder.filePath(QStringLiteral("a.json")), record);
        const QString indexPath = odd.place(folder.filePath(QLatin1String(index::FileName)), target);
        const QString kindBefore = fileKind(indexPath);

        for (int reading = 0; reading < 2; ++reading) {
            const coach::History history = coach::readHistory(folder.path());
            ASSERT_EQ(history.games.size(), 1u);
            EXPECT_EQ(history.games[0].review, record.summary);
            ASSERT_TRUE(history.indexUnused.has_value());
            EXPECT_EQ(history.indexUnused->file(), indexPath);
            EXPECT_EQ(history.indexUnused->problem(),
                      QStringLiteral("left as it is and not used (%1)").arg(QString::fromUtf8(odd.reason)));
        }
        EXPECT_EQ(fileKind(indexPath), kindBefore);
        EXPECT_EQ(readFile(target), QByteArray("not to be overwritten"));
    }
}

// An index whose figures no game can have is not believed: the records are
// read again, and the history shows what they hold.
TEST(RecordFaults, AnIndexWithImpossibleFiguresIsRebuilt)
{
    QTemporaryDir folder;
    const GameRecord record = reviewedGame();
    coach::writeRecord(folder.filePath(QStringLiteral("a.json")), record);
    ASSERT_EQ(coach::readHistory(folder.path()).games.size(), 1u);
    const QString indexPath = folder.filePath(QLatin1String(index::FileName));
    index::Index kept = index::decode(readFile(indexPath));
    ASSERT_EQ(kept.size(), 1);

    const std::function<void(coach::ReviewSummary&)> damages[] = {
        [](coach::ReviewSummary& review) { review.luck = 1e300; },
        [](coach::ReviewSummary& review) { review.accuracy = 1e308; },
        [](coach::ReviewSummary& review) { review.classCounts[2] = -1; },
        [](coach::ReviewSummary& review) { review.cost += 3; },
    };
    for (const auto& damage : damages) {
        index::Index damaged = kept;
        damage(*std::get<coach::GameSummary>(damaged.begin()->read).review);
        writeFile(indexPath, index::encode(damaged));
        EXPECT_TRUE(index::decode(readFile(indexPath)).isEmpty());
        const coach::History history = coach::readHistory(folder.path());
        ASSERT_EQ(history.games.size(), 1u);
        EXPECT_EQ(history.games[0].review, record.summary);
    }
}

// A full disk: the write of the record fails, the record on disk stays as
// it was to the byte and no new file is left; the recorder tells why and
// keeps the record, and writes it whole once there is room again.
TEST(RecordFaults, AFullDiskKeepsTheOldRecordAndTellsThePlayer)
{
    const SmallDisk disk;
    if (!disk.active())
        GTEST_SKIP() << "mounting a small disk needs root";
    SeededGame played(6);
    GameRecorder recorder(played.game(), disk.filePath(QStringLiteral("games")));
    QStringList failures;
    int allWritten = 0;
    recorder.setOnWriteFailed([&](const QString& message) { failures << message; });
    recorder.setOnAllWritten([&] { ++allWritten; });
    playTurns(played, 2);
    const QByteArray written = readFile(recorder.file());
    ASSERT_FALSE(written.isEmpty());

    ASSERT_TRUE(disk.fill());
    playTurns(played, 1);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0], recorder.file() + QStringLiteral(": cannot be written (No space left on device)"));
    EXPECT_EQ(readFile(recorder.file()), written);
    EXPECT_EQ(recorder.record().turns.size(), 3u) << "the record is kept whole";
    EXPECT_EQ(QDir(disk.filePath(QStringLiteral("games"))).entryList(QDir::Files), QStringList{QFileInfo(recorder.file()).fileName()});

    ASSERT_TRUE(QFile::remove(disk.filePath(QStringLiteral("filler"))));
    playTurns(played, 1);
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(allWritten, 1);
    EXPECT_EQ(coach::readRecord(recorder.file()).turns.size(), 4u);
}

// A folder of records that cannot be listed is an error, named with the
// folder and the system's reason; a missing one lists nothing.
TEST(RecordFaults, AFolderThatCannotBeListedIsAnError)
{
    QTemporaryDir root;
    const auto cases = unlistedFoldersIn(root.path(), {{QStringLiteral("a.json"), coach::toJson(reviewedGame())}});
    for (const auto& unlisted : cases) {
        SCOPED_TRACE(unlisted.reason);
        const scores_test::OrdinaryUser player;
        ASSERT_TRUE(player.active());
        try {
            coach::readHistory(unlisted.folder);
            ADD_FAILURE() << "listed";
        } catch (const RecordError& error) {
            EXPECT_EQ(error.file(), unlisted.folder);
            EXPECT_EQ(error.problem().toStdString(), QStringLiteral("the folder of records cannot be listed (%1)")
                                                         .arg(QString::fromUtf8(unlisted.reason))
                                                         .toStdString());
        }
    }
    EXPECT_TRUE(coach::readHistory(root.filePath(QStringLiteral("missing"))).games.empty());
    QFile::setPermissions(cases.front().folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The new files of writes killed before they were renamed are removed by
// the next history and by a recorder's first write into the folder; one
// that a write still holds is left to it.
TEST(RecordFaults, NewFilesOfKilledWritesAreRemoved)
{
    const struct
    {
        const char* label;
        std::function<void(const QString& folder)> sweep;
    } sweepers[] = {
        {"the history", [](const QString& folder) { coach::readHistory(folder); }},
        {"a recorder's first box",
         [](const QString& folder) {
             SeededGame played(2);
             GameRecorder recorder(played.game(), folder);
             playTurns(played, 1);
         }},
    };
    for (const auto& sweeper : sweepers) {
        SCOPED_TRACE(sweeper.label);
        QTemporaryDir folder;
        const QString abandoned = folder.filePath(QStringLiteral("a.json.velmo-new-abcd1234"));
        const QString abandonedIndex = folder.filePath(QStringLiteral("history.index.velmo-new-0000aaaa"));
        const QString inUse = folder.filePath(QStringLiteral("b.json.velmo-new-wxyz9876"));
        for (const QString& path : {abandoned, abandonedIndex, inUse})
            writeFile(path, "{\"half a record");
        runtime::FileLock writing(inUse);
        ASSERT_EQ(writing.lock(0), runtime::FileLock::Outcome::Locked);

        sweeper.sweep(folder.path());
        EXPECT_FALSE(QFile::exists(abandoned));
        EXPECT_FALSE(QFile::exists(abandonedIndex));
        EXPECT_TRUE(QFile::exists(inUse));
    }
}

} // namespace
