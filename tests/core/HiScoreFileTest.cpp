#include "support/ScoresTestSupport.h"

#include "core/runtime/InOutError.h"
#include "core/scores/HiScoreFile.h"
#include "core/scores/HiScores.h"

#include "support/SmallDisk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

using scores::HiScoreFile;
using scores::HiScoreTable;
using scores_test::OrdinaryUser;
using scores_test::readFile;
using scores_test::writeFile;

// Group and others alike: a test run as root keeps the root group when it
// acts as an ordinary user.
constexpr auto OpenToAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                           | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                           | QFileDevice::ExeOther;
constexpr auto WritableByAll = OpenToAll | QFileDevice::WriteGroup | QFileDevice::WriteOther;
constexpr auto ReadOnlyDir = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                             | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
constexpr auto ReadOnlyFile = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

class HiScoreFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // An ordinary user must be able to reach the files in it.
        QFile::setPermissions(m_dir.path(), OpenToAll);
    }

    QString appDir() const { return m_dir.path() + QLatin1Char('/'); }
    QString filePath() const { return m_dir.filePath(QStringLiteral("HISCORE.DAT")); }
    HiScoreFile file() const { return HiScoreFile(filePath()); }
    QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    // A table that differs from the defaults in every row.
    static HiScoreTable playedTable()
    {
        HiScoreTable table = scores::defaultHiScores();
        for (auto& entry : table)
            entry.Score += 7;
        table[0].Name.setText(QString::fromUtf8("山田"));
        return table;
    }

    QTemporaryDir m_dir;
};

// No file loads as nothing, and looking creates none.
TEST_F(HiScoreFileTest, MissingFileLoadsAsNothing)
{
    EXPECT_FALSE(file().load().has_value());
    EXPECT_TRUE(entries().isEmpty());
}

// A saved table is the 400 bytes of its rows and loads back as it was.
TEST_F(HiScoreFileTest, SavedTableLoadsBack)
{
    file().save(playedTable());
    EXPECT_EQ(readFile(filePath()), scores::encodeHiScores(playedTable()));
    EXPECT_EQ(file().load(), playedTable());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("HISCORE.DAT")});
}

struct DamagedCase
{
    const char* label;
    QByteArray bytes;
};

void PrintTo(const DamagedCase& test, std::ostream* out)
{
    *out << test.label;
}

QByteArray repeatedByte(char value, qsizetype size)
{
    return QByteArray(size, value);
}

class DamagedFileOnDisk : public HiScoreFileTest, public ::testing::WithParamInterface<DamagedCase>
{};

// A damaged file loads without an error, and the next save writes a sound
// file of exactly 400 bytes that loads as the same table. A file of another
// size than 400 bytes is known for damaged, and the save first keeps its
// bytes, as they were, beside it.
TEST_P(DamagedFileOnDisk, LoadsAndSavesFourHundredBytes)
{
    const QByteArray& damaged = GetParam().bytes;
    writeFile(filePath(), damaged);
    const bool sizeTells = damaged.size() != 400;
    EXPECT_EQ(file().damagedSize(), sizeTells ? std::optional<qint64>(damaged.size()) : std::nullopt);
    const auto loaded = file().load();
    ASSERT_TRUE(loaded.has_value());
    file().save(*loaded);
    EXPECT_EQ(readFile(filePath()).size(), 400);
    EXPECT_EQ(file().load(), loaded);
    EXPECT_FALSE(file().damagedSize().has_value());

    const QStringList kept = entries().filter(QStringLiteral("HISCORE.DAT.damaged-"));
    ASSERT_EQ(kept.size(), sizeTells ? 1 : 0) << entries().join(u' ').toStdString();
    if (sizeTells) {
        EXPECT_EQ(readFile(QDir(QFileInfo(filePath()).path()).filePath(kept.front())), damaged);
    }
}

INSTANTIATE_TEST_SUITE_P(
    HiScoreFile, DamagedFileOnDisk,
    ::testing::Values(DamagedCase{"Empty", {}}, DamagedCase{"Bytes39", repeatedByte('\x07', 39)},
                      DamagedCase{"Bytes41", repeatedByte('\x07', 41)},
                      DamagedCase{"Bytes399", repeatedByte('\x07', 399)},
                      DamagedCase{"Bytes1000", repeatedByte('\x5a', 1000)},
                      DamagedCase{"AllLengths255", repeatedByte('\xff', 400)}),
    scores_test::ByLabel());

// A file longer than 400 bytes is read up to its tenth entry only.
TEST_F(HiScoreFileTest, LongFileReadsItsFirstTenEntries)
{
    writeFile(filePath(), scores::encodeHiScores(playedTable()) + QByteArray(600, '\xff'));
    EXPECT_EQ(file().load(), playedTable());
}

struct FullDiskCase
{
    const char* label;
    bool previousFile;
};

void PrintTo(const FullDiskCase& test, std::ostream* out)
{
    *out << test.label;
}

class FullDisk : public HiScoreFileTest, public ::testing::WithParamInterface<FullDiskCase>
{};

// A save on a disk with no page left fails, says so, and leaves the previous
// file byte for byte as it was (or none, when there was none), with no new
// file beside it: the table is never traded for an empty one.
TEST_P(FullDisk, SaveFailsAndLeavesThePreviousFile)
{
    const SmallDisk disk;
    if (!disk.active())
        GTEST_SKIP() << "mounting a small disk needs root";
    const HiScoreFile file(disk.filePath(QStringLiteral("HISCORE.DAT")));
    const QByteArray previous = scores::encodeHiScores(scores::defaultHiScores());
    if (GetParam().previousFile)
        writeFile(file.path(), previous);
    ASSERT_TRUE(disk.fill());
    const QStringList before = QDir(disk.path()).entryList(QDir::Files);

    try {
        const auto lock = file.lock();
        file.save(playedTable());
        FAIL() << "saved on a full disk";
    } catch (const runtime::InOutError& error) {
        EXPECT_TRUE(QString::fromLocal8Bit(error.what()).contains(QStringLiteral("No space left on device")))
            << error.what();
    }
    EXPECT_EQ(readFile(file.path()), GetParam().previousFile ? previous : QByteArray());
    QStringList after = QDir(disk.path()).entryList(QDir::Files);
    after.removeAll(QStringLiteral("HISCORE.DAT.lock"));
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(HiScoreFile, FullDisk,
                         ::testing::Values(FullDiskCase{"WithAPreviousFile", true}, FullDiskCase{"WithoutOne", false}),
                         scores_test::ByLabel());

// With one page left, the lock takes none of it and the save fits.
TEST_F(HiScoreFileTest, OnePageLeftIsEnoughForASave)
{
    const SmallDisk disk;
    if (!disk.active())
        GTEST_SKIP() << "mounting a small disk needs root";
    const HiScoreFile file(disk.filePath(QStringLiteral("HISCORE.DAT")));
    file.save(scores::defaultHiScores());
    ASSERT_TRUE(disk.fill(1));

    const auto lock = file.lock();
    file.save(playedTable());
    EXPECT_EQ(file.load(), playedTable());
}

struct LeftLockCase
{
    const char* label;
    QByteArray contents;
    qint64 ageSeconds;
};

void PrintTo(const LeftLockCase& test, std::ostream* out)
{
    *out << test.label;
}

class LeftLock : public HiScoreFileTest, public ::testing::WithParamInterface<LeftLockCase>
{};

// Whatever a copy that died left in the lock file, new or old, is no lock:
// the next save takes it at once.
TEST_P(LeftLock, IsTakenAtOnce)
{
    const QString lockPath = filePath() + QStringLiteral(".lock");
    writeFile(lockPath, GetParam().contents);
    QFile lockFile(lockPath);
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-GetParam().ageSeconds),
                                     QFileDevice::FileModificationTime));
    lockFile.close();

    QElapsedTimer taking;
    taking.start();
    const auto lock = file().lock();
    EXPECT_LT(taking.elapsed(), 1000);
    file().save(playedTable());
    EXPECT_EQ(file().load(), playedTable());
}

INSTANTIATE_TEST_SUITE_P(HiScoreFile, LeftLock,
                         ::testing::Values(LeftLockCase{"Empty", {}, 0},
                                           LeftLockCase{"Garbage", QByteArray("\x01\xfe garbage\n"), 0},
                                           LeftLockCase{"OfAProcessThatIsGone", QByteArray("999999\nvelmo\nhost\n"), 0},
                                           LeftLockCase{"Old", QByteArray("1\nvelmo\nhost\n"), 3600}),
                         scores_test::ByLabel());

// A save waits for the lock that another copy holds, and takes it once
// that copy lets go.
TEST_F(HiScoreFileTest, LockWaitsForAnotherCopy)
{
    auto other = std::make_unique<runtime::FileLock>(filePath() + QStringLiteral(".lock"));
    ASSERT_EQ(other->lock(0), runtime::FileLock::Outcome::Locked);
    std::atomic<bool> released{false};
    std::thread otherCopy([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        released = true;
        other.reset();
    });
    const auto lock = file().lock();
    EXPECT_TRUE(released);
    otherCopy.join();
}

// A lock held by a running copy is reported as such, once the wait is
// over; a lock file that cannot be one is reported for what it is.
TEST_F(HiScoreFileTest, LockFailuresSayWhatHoldsTheLock)
{
    {
        runtime::FileLock other(filePath() + QStringLiteral(".lock"));
        ASSERT_EQ(other.lock(0), runtime::FileLock::Outcome::Locked);
        EXPECT_THAT([&] { file().lock(); },
                    ::testing::ThrowsMessage<runtime::InOutError>(::testing::HasSubstr("another copy of the game keeps it locked")));
    }
    ASSERT_TRUE(QFile::remove(filePath() + QStringLiteral(".lock")));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("HISCORE.DAT.lock")));
    EXPECT_THAT([&] { file().lock(); },
                ::testing::ThrowsMessage<runtime::InOutError>(::testing::HasSubstr("HISCORE.DAT.lock\": Is a directory")));
}

// A directory in the file's place is an error, not an empty table.
TEST_F(HiScoreFileTest, DirectoryInPlaceOfTheFileIsAnError)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("HISCORE.DAT")));
    EXPECT_THROW(file().load(), runtime::InOutError);
    EXPECT_THROW(file().save(playedTable()), runtime::InOutError);
}

// Saving where no file can be made is an error that names the file, and
// leaves nothing behind.
TEST_F(HiScoreFileTest, SaveIntoAPlainFileUsedAsDirectoryFails)
{
    writeFile(m_dir.filePath(QStringLiteral("plain")), "not a directory");
    const HiScoreFile inside(m_dir.filePath(QStringLiteral("plain/HISCORE.DAT")));
    try {
        inside.save(playedTable());
        FAIL() << "saved into a plain file";
    } catch (const runtime::InOutError& error) {
        EXPECT_TRUE(QString::fromLocal8Bit(error.what()).contains(QStringLiteral("Cannot create"))) << error.what();
    }
    EXPECT_EQ(readFile(m_dir.filePath(QStringLiteral("plain"))), QByteArray("not a directory"));
}

// A directory the player may not write refuses the save.
TEST_F(HiScoreFileTest, SaveIntoReadOnlyDirectoryFails)
{
    const QString locked = m_dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("locked")));
    QFile::setPermissions(locked, ReadOnlyDir);
    const OrdinaryUser user;
    if (!user.active())
        GTEST_SKIP() << "running as root, and root could not act as an ordinary user";

    const HiScoreFile inside(locked + QStringLiteral("/HISCORE.DAT"));
    EXPECT_THROW(inside.save(playedTable()), runtime::InOutError);
    try {
        inside.lock();
        FAIL() << "locked in a read-only directory";
    } catch (const runtime::InOutError& error) {
        EXPECT_TRUE(QString::fromLocal8Bit(error.what()).startsWith(QStringLiteral("Cannot lock"))) << error.what();
    }
    EXPECT_TRUE(QDir(locked).isEmpty());
}

using scores::ScoresHome;

class InstalledProgram : public HiScoreFileTest
{
protected:
    void SetUp() override
    {
        HiScoreFileTest::SetUp();
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
    }
    void TearDown() override
    {
        if (m_oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_oldDataHome);
    }

    // The file in the user's data directory, which the save creates.
    void expectSavedInDataHome(const QString& programDir,
                               ScoresHome home = ScoresHome::BesideProgramWhenWritable)
    {
        const HiScoreFile located = scores::locateHiScores(programDir, home).home;
        EXPECT_TRUE(located.path().startsWith(m_dir.filePath(QStringLiteral("data/"))));
        EXPECT_TRUE(located.path().endsWith(QStringLiteral("/HISCORE.DAT")));
        located.save(playedTable());
        EXPECT_EQ(located.load(), playedTable());
    }

    // A program directory the ordinary user cannot write, with the given
    // high-score file in it, if any; returned with a trailing separator.
    QString makeReadOnlyProgramDir(const std::optional<QByteArray>& scoresFile)
    {
        const QString programDir = m_dir.filePath(QStringLiteral("bin"));
        EXPECT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("bin")));
        if (scoresFile)
            writeFile(programDir + QStringLiteral("/HISCORE.DAT"), *scoresFile);
        QFile::setPermissions(programDir, ReadOnlyDir);
        // The data directory's parent belongs to root and must be open to the
        // ordinary user, as a home directory is.
        EXPECT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("data")));
        QFile::setPermissions(m_dir.filePath(QStringLiteral("data")), WritableByAll);
        return programDir + QLatin1Char('/');
    }

    QByteArray m_oldDataHome;
};

// A program whose directory can be written keeps its file beside it.
TEST_F(InstalledProgram, WritableAppDirHoldsTheFile)
{
    const scores::HiScoreLocation location = scores::locateHiScores(appDir(), ScoresHome::BesideProgramWhenWritable);
    EXPECT_EQ(location.home.path(), appDir() + QStringLiteral("HISCORE.DAT"));
    EXPECT_FALSE(location.seed.has_value());
}

// A program directory that is not a directory one can write in sends the
// file to the user's data directory.
TEST_F(InstalledProgram, PlainFileAsProgramDirUsesTheDataDirectory)
{
    writeFile(m_dir.filePath(QStringLiteral("plain")), "x");
    expectSavedInDataHome(m_dir.filePath(QStringLiteral("plain/")));
}

// A packaged program keeps its file in the user's data directory even where
// its own directory can be written, as /usr/games can by root.
TEST_F(InstalledProgram, PackagedProgramUsesTheDataDirectoryBesideAWritableProgramDir)
{
    expectSavedInDataHome(appDir(), ScoresHome::UserDataDirectory);
    EXPECT_FALSE(QFile::exists(appDir() + QStringLiteral("HISCORE.DAT")));
}

TEST_F(InstalledProgram, ReadOnlyProgramDirUsesTheDataDirectory)
{
    const QString programDir = makeReadOnlyProgramDir({});
    const OrdinaryUser user;
    if (!user.active())
        GTEST_SKIP() << "running as root, and root could not act as an ordinary user";

    expectSavedInDataHome(programDir);
}

// A program whose folder cannot be written, with the player's file in it:
// the store shows that table, and the first save writes it with the new
// row into the data directory, which holds the table from then on.
TEST_F(InstalledProgram, ReadOnlyProgramDirKeepsThePlayersTable)
{
    const QString programDir = makeReadOnlyProgramDir(scores::encodeHiScores(playedTable()));
    const QString playersFile = programDir + QStringLiteral("HISCORE.DAT");
    const OrdinaryUser user;
    if (!user.active())
        GTEST_SKIP() << "running as root, and root could not act as an ordinary user";

    scores::HiScores store;
    store.setFileLocator(
        [](const QString& dir) { return scores::locateHiScores(dir, ScoresHome::BesideProgramWhenWritable); });
    store.LoadHiScores(programDir);
    EXPECT_EQ(store.table(), playedTable());
    store.RecordScore(300, QDate(2024, 3, 5));
    store.setNewName(u"Alice");
    EXPECT_EQ(store.SaveHiScores([](const scores::FailedAccess& failure) {
        ADD_FAILURE() << failure.error.toStdString();
        return false;
    }),
              scores::SaveOutcome::Saved);

    const HiScoreTable expected = scores_test::withGame(playedTable(), 300, QStringLiteral("Alice"), QDate(2024, 3, 5));
    const HiScoreFile inDataDirectory =
        scores::locateHiScores(programDir, ScoresHome::BesideProgramWhenWritable).home;
    EXPECT_TRUE(inDataDirectory.path().startsWith(m_dir.filePath(QStringLiteral("data/"))));
    EXPECT_EQ(inDataDirectory.load(), expected);
    EXPECT_EQ(readFile(playersFile), scores::encodeHiScores(playedTable()));

    store.LoadHiScores(programDir);
    EXPECT_EQ(store.table(), expected);
}

// A save that once went to the data directory, say when the disk beside the
// program was full, made it the table's home: the next run shows that table,
// not the older one beside the program.
TEST_F(InstalledProgram, TableSavedToTheDataDirectoryStaysItsHome)
{
    writeFile(filePath(), scores::encodeHiScores(scores::defaultHiScores()));
    const HiScoreFile inDataDirectory =
        scores::locateHiScores(appDir(), ScoresHome::BesideProgramWhenWritable).dataDirectory;
    inDataDirectory.save(playedTable());

    const scores::HiScoreLocation location = scores::locateHiScores(appDir(), ScoresHome::BesideProgramWhenWritable);
    EXPECT_EQ(location.home.path(), inDataDirectory.path());
    EXPECT_EQ(location.home.load(), playedTable());
}

// A file beside the program that the player may not write still loads, and
// sends the table to the data directory; it is read until the data
// directory holds one.
TEST_F(InstalledProgram, ReadOnlyFileBesideTheProgramSeedsTheDataDirectory)
{
    writeFile(filePath(), scores::encodeHiScores(playedTable()));
    QFile::setPermissions(filePath(), ReadOnlyFile);
    const OrdinaryUser user;
    if (!user.active())
        GTEST_SKIP() << "running as root, and root could not act as an ordinary user";

    EXPECT_EQ(file().load(), playedTable());
    try {
        file().save(scores::defaultHiScores());
        FAIL() << "a read-only file was replaced";
    } catch (const runtime::InOutError& error) {
        EXPECT_TRUE(QString::fromLocal8Bit(error.what()).contains(QDir::toNativeSeparators(filePath())))
            << error.what();
    }
    EXPECT_EQ(file().load(), playedTable());

    const scores::HiScoreLocation location = scores::locateHiScores(appDir(), ScoresHome::BesideProgramWhenWritable);
    EXPECT_TRUE(location.home.path().startsWith(m_dir.filePath(QStringLiteral("data/"))));
    EXPECT_EQ(location.home.path(), location.dataDirectory.path());
    ASSERT_TRUE(location.seed.has_value());
    EXPECT_EQ(location.seed->path(), filePath());
}

} // namespace
