// A copy of the game killed in the middle of saving its high scores, again
// and again.
//
// Run as "killed_saves [KILLS]", it forks KILLS copies of itself in turn,
// each saving one table after another into one file under the lock as fast
// as it can, and kills each with SIGKILL after a random few milliseconds.
// After every kill it checks:
// - the file is whole: 400 bytes holding one of the tables saved;
// - the next save takes the lock within a second, whatever the killed copy
//   left in the lock file;
// - once that save is done, no new file of a killed save is left beside it.
#include "core/scores/HiScoreFile.h"
#include "core/scores/HiScoreTable.h"

#include "core/runtime/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <array>
#include <cstdio>
#include <cstdlib>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using scores::HiScoreFile;
using scores::HiScoreTable;

constexpr int LockWaitLimitMilliseconds = 1000;
constexpr int LongestLifeMilliseconds = 25;

// Tables that differ in every row, so that a mixed or cut file cannot pass.
HiScoreTable tableNumber(int number)
{
    HiScoreTable table = scores::defaultHiScores();
    for (auto& entry : table) {
        entry.Score += number;
        entry.Name.setText(QStringLiteral("table %1").arg(number));
    }
    return table;
}

constexpr int Tables = 3;

[[noreturn]] void saveForEver(const HiScoreFile& file)
{
    for (int saved = 0;; ++saved) {
        const auto lock = file.lock();
        file.save(tableNumber(saved % Tables));
    }
}

QString fileError(const HiScoreFile& file)
{
    const std::optional<QByteArray> bytes = runtime::readRegularFile(file.path(), 1000);
    if (!bytes)
        return QStringLiteral("the file is gone");
    if (bytes->size() != scores::HiScoreFileSize)
        return QStringLiteral("the file has %1 bytes").arg(bytes->size());
    const HiScoreTable table = scores::decodeHiScores(*bytes);
    for (int number = 0; number < Tables; ++number)
        if (table == tableNumber(number))
            return {};
    return QStringLiteral("the file holds no table that was saved");
}

QStringList leftOver(const QString& directory)
{
    QStringList found;
    for (const QString& name : QDir(directory).entryList(QDir::Files | QDir::Hidden))
        if (runtime::isTemporaryName(name))
            found << name;
    return found;
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    const int kills = argc > 1 ? std::atoi(argv[1]) : 300;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    const HiScoreFile file(dir.filePath(QStringLiteral("HISCORE.DAT")));
    file.save(tableNumber(0));

    int killedWithLeftOvers = 0;
    qint64 longestLockWait = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        const pid_t copy = ::fork();
        if (copy == 0)
            saveForEver(file);
        QThread::msleep(QRandomGenerator::global()->bounded(1, LongestLifeMilliseconds));
        ::kill(copy, SIGKILL);
        ::waitpid(copy, nullptr, 0);

        if (const QString error = fileError(file); !error.isEmpty()) {
            std::fprintf(stderr, "kill %d: %s\n", kill, qPrintable(error));
            return 1;
        }
        if (!leftOver(dir.path()).isEmpty())
            ++killedWithLeftOvers;
        QElapsedTimer waited;
        waited.start();
        {
            const auto lock = file.lock();
            const qint64 lockWait = waited.elapsed();
            if (lockWait > LockWaitLimitMilliseconds) {
                std::fprintf(stderr, "kill %d: the next save waited %lld ms for the lock\n", kill,
                             static_cast<long long>(lockWait));
                return 1;
            }
            longestLockWait = std::max(longestLockWait, lockWait);
            file.save(tableNumber(kill % Tables));
        }
        if (const QStringList left = leftOver(dir.path()); !left.isEmpty()) {
            std::fprintf(stderr, "kill %d: left after the next save: %s\n", kill, qPrintable(left.join(u' ')));
            return 1;
        }
    }
    std::printf("%d kills: the file always whole; %d left a new file, each removed by the next save; "
                "longest wait for the lock %lld ms\n",
                kills, killedWithLeftOvers, static_cast<long long>(longestLockWait));
    return 0;
}
