#include "support/ScoresTestSupport.h"
#include "support/SmallDisk.h"

#include "core/runtime/SafeFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using scores_test::readFile;
using scores_test::writeFile;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

const QByteArray Outside = "a file in another folder";
const QByteArray Ours = "what we write";

// A folder with the file to be read or replaced, "data", and a file in
// another folder that a link may point to.
class SafeFileTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_elsewhere.isValid());
        writeFile(outsidePath(), Outside);
    }

    QString path() const { return m_dir.filePath(QStringLiteral("data")); }
    QString outsidePath() const { return m_elsewhere.filePath(QStringLiteral("target")); }
    QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot); }

protected:
    QTemporaryDir m_dir;
    QTemporaryDir m_elsewhere;
};

// A listening socket bound at path, as a program of the player's might leave.
void makeSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    ASSERT_LT(native.size(), qsizetype(sizeof address.sun_path));
    std::copy(native.begin(), native.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

struct InPlaceCase
{
    const char* label;
    // Puts something in the place of the file.
    std::function<void(const SafeFileTest& test)> make;
    // What a read says: the file linked to when null, nothing (no file) when
    // empty, else part of the error.
    const char* readError;
    // Part of the error of a replace.
    const char* replaceError;
};

void PrintTo(const InPlaceCase& test, std::ostream* out)
{
    *out << test.label;
}

class InPlaceOfTheFile : public SafeFileTest, public ::testing::WithParamInterface<InPlaceCase>
{
protected:
    void SetUp() override
    {
        SafeFileTest::SetUp();
        GetParam().make(*this);
    }
};

// Reading refuses at once, without opening it, whatever is no regular file;
// nothing there blocks the read, and a FIFO is not left waiting.
TEST_P(InPlaceOfTheFile, ReadSaysWhatItIsWithoutBlocking)
{
    const InPlaceCase& test = GetParam();
    if (!test.readError)
        EXPECT_EQ(runtime::readRegularFile(path(), 1 << 20), Outside);
    else if (*test.readError == '\0')
        EXPECT_EQ(runtime::readRegularFile(path(), 1 << 20), std::nullopt);
    else
        EXPECT_THAT([&] { runtime::readRegularFile(path(), 1 << 20); },
                    ThrowsMessage<runtime::FileFailure>(HasSubstr(test.readError)));
}

// A replace writes through nothing: it says what stands there, and leaves
// it and the file a link points to as they were, with nothing new beside.
TEST_P(InPlaceOfTheFile, ReplaceSaysWhatItIsAndChangesNothing)
{
    const QStringList before = entries();
    EXPECT_THAT([&] { runtime::replaceFile(path(), Ours); },
                ThrowsMessage<runtime::FileFailure>(HasSubstr(GetParam().replaceError)));
    EXPECT_EQ(readFile(outsidePath()), Outside);
    EXPECT_EQ(entries(), before);
}

void link(const QString& target, const QString& at)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    SafeFile, InPlaceOfTheFile,
    ::testing::Values(
        InPlaceCase{"Fifo",
                    [](const SafeFileTest& test) { ASSERT_EQ(::mkfifo(QFile::encodeName(test.path()).constData(), 0644), 0); },
                    "it is a FIFO", "it is a FIFO"},
        InPlaceCase{"Directory", [](const SafeFileTest& test) { ASSERT_TRUE(QDir().mkdir(test.path())); },
                    "it is a directory", "it is a directory"},
        InPlaceCase{"Socket", [](const SafeFileTest& test) { makeSocket(test.path()); }, "it is a socket",
                    "it is a socket"},
        // Read through, as the player may keep the file elsewhere; never
        // written through.
        InPlaceCase{"LinkToAFileElsewhere", [](const SafeFileTest& test) { link(test.outsidePath(), test.path()); },
                    nullptr, "it is a symbolic link"},
        InPlaceCase{"LinkToADevice", [](const SafeFileTest& test) { link(QStringLiteral("/dev/zero"), test.path()); },
                    "it is a device", "it is a symbolic link"},
        InPlaceCase{"LinkToNothing",
                    [](const SafeFileTest& test) { link(test.outsidePath() + QStringLiteral(".gone"), test.path()); },
                    "", "it is a symbolic link"},
        InPlaceCase{"LinkLoop", [](const SafeFileTest& test) { link(test.path(), test.path()); },
                    "Too many levels of symbolic links", "it is a symbolic link"}),
    scores_test::ByLabel());

// Reading stops at its limit, however long the file.
TEST_F(SafeFileTest, ReadStopsAtItsLimit)
{
    writeFile(path(), QByteArray(100'000, 'x'));
    EXPECT_EQ(runtime::readRegularFile(path(), 70'001)->size(), 70'001);
    EXPECT_EQ(runtime::readRegularFile(path(), 400)->size(), 400);
}

// A replace keeps the replaced file's permissions.
TEST_F(SafeFileTest, ReplaceKeepsThePermissions)
{
    writeFile(path(), "old");
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    runtime::replaceFile(path(), Ours);
    EXPECT_EQ(readFile(path()), Ours);
    EXPECT_EQ(QFile::permissions(path()), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                              | QFileDevice::WriteUser | QFileDevice::ReadGroup);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("data")});
}

// New files that a replace killed in its middle left are removed once no
// lock holds them; one that a running replace holds, and files of the
// player's with names alike, stay.
TEST_F(SafeFileTest, OnlyAbandonedNewFilesAreRemoved)
{
    const QString abandoned = path() + QStringLiteral(".velmo-new-abcd1234");
    const QString held = path() + QStringLiteral(".velmo-new-held0000");
    const QString players = path() + QStringLiteral(".velmo-new-mine");
    for (const QString& file : {abandoned, held, players, path()})
        writeFile(file, "x");
    const int holder = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    runtime::removeAbandonedTemporaries(m_dir.path());
    ::close(holder);
    EXPECT_FALSE(QFile::exists(abandoned));
    EXPECT_TRUE(QFile::exists(held));
    EXPECT_TRUE(QFile::exists(players));
    EXPECT_TRUE(QFile::exists(path()));
}

// On a disk with no page left a replace fails with the system's reason, and
// the file stays byte for byte, with nothing new beside it.
TEST(SafeFileOnAFullDisk, ReplaceFailsAndKeepsTheFile)
{
    const SmallDisk disk;
    if (!disk.active())
        GTEST_SKIP() << "mounting a small disk needs root";
    const QString path = disk.filePath(QStringLiteral("data"));
    writeFile(path, "the old contents");
    ASSERT_TRUE(disk.fill());

    EXPECT_THAT([&] { runtime::replaceFile(path, QByteArray(5000, 'n')); },
                ThrowsMessage<runtime::FileFailure>(HasSubstr("No space left on device")));
    EXPECT_EQ(readFile(path), "the old contents");
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), (QStringList{QStringLiteral("data"), QStringLiteral("filler")}));
}

// A lock that no running process holds is taken at once; one that another
// holds is not, until it lets go.
TEST_F(SafeFileTest, LockIsHeldOnlyByTheLiving)
{
    const QString lockPath = path() + QStringLiteral(".lock");
    writeFile(lockPath, "left by a copy that died");
    {
        runtime::FileLock first(lockPath);
        ASSERT_EQ(first.lock(0), runtime::FileLock::Outcome::Locked);
        runtime::FileLock second(lockPath);
        EXPECT_EQ(second.lock(50), runtime::FileLock::Outcome::HeldElsewhere);
    }
    runtime::FileLock again(lockPath);
    EXPECT_EQ(again.lock(0), runtime::FileLock::Outcome::Locked);
}

// A lock file that cannot be one says why.
TEST_F(SafeFileTest, LockFileThatCannotBeOneSaysWhy)
{
    ASSERT_TRUE(QDir().mkdir(path()));
    EXPECT_THAT([&] { runtime::FileLock lock(path()); }, ThrowsMessage<runtime::FileFailure>(HasSubstr("Is a directory")));
    link(outsidePath(), path() + QStringLiteral(".link"));
    EXPECT_THAT([&] { runtime::FileLock lock(path() + QStringLiteral(".link")); },
                ThrowsMessage<runtime::FileFailure>(HasSubstr("it is a symbolic link")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path() + QStringLiteral(".fifo")).constData(), 0644), 0);
    EXPECT_THAT([&] { runtime::FileLock lock(path() + QStringLiteral(".fifo")); },
                ThrowsMessage<runtime::FileFailure>(HasSubstr("it is a FIFO")));
}

} // namespace
