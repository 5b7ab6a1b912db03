// The coach's switches for practice in their small file: read back as
// written, both off when the file is missing or damaged, and under real
// faults: what can stand in the file's place, a full disk, a folder the
// player may not write.
#include "support/FileInTheWay.h"
#include "support/ScoresTestSupport.h"
#include "support/SmallDisk.h"

#include "core/coach/PracticeSettings.h"
#include "core/runtime/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using coach::PracticeSettings;
using scores_test::readFile;
using scores_test::writeFile;

constexpr PracticeSettings BothOn{true, true};

// The reason the write gave, or "written" when it did not fail.
QString writeFailure(const QString& file, const PracticeSettings& settings)
{
    try {
        coach::writePracticeSettings(file, settings);
    } catch (const runtime::FileFailure& failure) {
        return failure.reason();
    }
    return QStringLiteral("written");
}

QStringList newFilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden).filter(QStringLiteral(".velmo-new-"));
}

// Every pair of switches comes back as it was written.
TEST(PracticeSettings, AreReadBackAsWritten)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("velmo/coach.json"));
    EXPECT_EQ(coach::readPracticeSettings(file), PracticeSettings{}) << "a missing file: both off";
    for (const PracticeSettings settings :
         {PracticeSettings{true, false}, PracticeSettings{false, true}, BothOn, PracticeSettings{}}) {
        SCOPED_TRACE(testing::Message() << settings.hideAdvice << settings.warnBeforeBlunder);
        coach::writePracticeSettings(file, settings);
        EXPECT_EQ(coach::readPracticeSettings(file), settings);
    }
    EXPECT_TRUE(newFilesIn(QFileInfo(file).path()).isEmpty());
}

// Two copies of the game that read the file alike each merge the switch
// they turned into the file as the other left it; a switch turned off is
// turned off.
TEST(PracticeSettings, AMergeKeepsTheSwitchAnotherCopyTurned)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("velmo/coach.json"));
    const PracticeSettings read{};
    EXPECT_EQ(coach::mergePracticeSettings(file, read, {true, false}), (PracticeSettings{true, false}));
    EXPECT_EQ(coach::mergePracticeSettings(file, read, {false, true}), BothOn);
    EXPECT_EQ(coach::readPracticeSettings(file), BothOn);
    EXPECT_EQ(coach::mergePracticeSettings(file, BothOn, {false, true}), (PracticeSettings{false, true}));
    EXPECT_EQ(coach::readPracticeSettings(file), (PracticeSettings{false, true}));
    EXPECT_TRUE(newFilesIn(QFileInfo(file).path()).isEmpty());
}

// Contents that are not the switches, whole, as the program writes them,
// turn both off, however much of them looks right.
TEST(PracticeSettings, DamagedContentsTurnBothSwitchesOff)
{
    const QByteArray sound =
        R"({"format": "velmo-dice coach settings", "hideAdvice": true, "warnBeforeBlunder": true})";
    const struct
    {
        const char* what;
        QByteArray bytes;
    } damages[] = {
        {"empty", {}},
        {"not JSON", "hideAdvice=true"},
        {"cut in half", sound.left(sound.size() / 2)},
        {"a list", "[true, true]"},
        {"another document", R"({"format": "velmo-dice game record", "hideAdvice": true, "warnBeforeBlunder": true})"},
        {"a switch that is a number", R"({"format": "velmo-dice coach settings", "hideAdvice": 1, "warnBeforeBlunder": true})"},
        {"a switch missing", R"({"format": "velmo-dice coach settings", "hideAdvice": true})"},
        {"too large to be it", sound + QByteArray(5000, ' ')},
    };
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("coach.json"));
    writeFile(file, sound);
    ASSERT_EQ(coach::readPracticeSettings(file), BothOn) << "the sound file the damages start from";
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        writeFile(file, damage.bytes);
        EXPECT_EQ(coach::readPracticeSettings(file), PracticeSettings{});
    }
}

// What a test puts in the file's place, and what a write says of it.
struct InTheWay
{
    const char* what;
    std::function<void(const QString& path, const QString& elsewhere)> place;
    PracticeSettings read;  // what the switches read through it
    const char* writeProblem;
};

// Nothing in the file's place is opened in a way that could block, or
// written through: a FIFO and a folder read as both off, a link is followed
// to read, and every write is refused by what stands there, which stays.
TEST(PracticeSettings, WhatStandsInItsPlaceIsNeverWrittenThrough)
{
    const InTheWay cases[] = {
        {"a FIFO", [](const QString& path, const QString&) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0); },
         {}, "it is a FIFO, not a file"},
        {"a folder", [](const QString& path, const QString&) { ASSERT_TRUE(QDir().mkpath(path)); }, {},
         "it is a directory, not a file"},
        {"a link to the switches elsewhere", [](const QString& path, const QString& elsewhere) { ASSERT_TRUE(QFile::link(elsewhere, path)); },
         BothOn, "it is a symbolic link, which is not written through"},
    };
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("coach.json"));
    coach::writePracticeSettings(target, BothOn);
    const QByteArray targetBytes = readFile(target);
    for (const InTheWay& odd : cases) {
        SCOPED_TRACE(odd.what);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("coach.json"));
        odd.place(file, target);
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &before), 0);

        EXPECT_EQ(coach::readPracticeSettings(file), odd.read);
        EXPECT_EQ(writeFailure(file, PracticeSettings{true, false}), QString::fromUtf8(odd.writeProblem));
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << "still there as it was";
        EXPECT_EQ(readFile(target), targetBytes) << "written through a link";
        EXPECT_TRUE(newFilesIn(folder.path()).isEmpty()) << "a refused write leaves no new file";
    }
}

// A full disk: the write fails with the system's reason and the file keeps
// the switches it had, to the byte; once there is room, it takes the new ones.
TEST(PracticeSettings, AFullDiskKeepsTheFileAsItWas)
{
    const SmallDisk disk;
    if (!disk.active())
        GTEST_SKIP() << "mounting a small disk needs root";
    const QString file = disk.filePath(QStringLiteral("velmo/coach.json"));
    coach::writePracticeSettings(file, PracticeSettings{true, false});
    const QByteArray written = readFile(file);

    ASSERT_TRUE(disk.fill());
    EXPECT_EQ(writeFailure(file, PracticeSettings{false, true}), QStringLiteral("No space left on device"));
    EXPECT_EQ(readFile(file), written);
    EXPECT_TRUE(newFilesIn(disk.filePath(QStringLiteral("velmo"))).isEmpty());

    ASSERT_TRUE(QFile::remove(disk.filePath(QStringLiteral("filler"))));
    EXPECT_EQ(writeFailure(file, PracticeSettings{false, true}), QStringLiteral("written"));
    EXPECT_EQ(coach::readPracticeSettings(file), (PracticeSettings{false, true}));
}

// A folder that cannot be made, or that the player may not write into,
// refuses the write with why.
TEST(PracticeSettings, AFolderThatCannotBeWrittenIsTold)
{
    QTemporaryDir root;
    const QString blocker = root.filePath(QStringLiteral("data"));
    putFileInTheWay(blocker);
    EXPECT_EQ(writeFailure(blocker + QStringLiteral("/velmo/coach.json"), BothOn),
              QStringLiteral("its folder cannot be made"));

    const QString closed = root.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(closed));
    ASSERT_TRUE(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                       | QFile::ExeGroup | QFile::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(closed, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    const scores_test::OrdinaryUser player;
    ASSERT_TRUE(player.active());
    EXPECT_EQ(writeFailure(closed + QStringLiteral("/coach.json"), BothOn), QStringLiteral("Permission denied"));
}

} // namespace
