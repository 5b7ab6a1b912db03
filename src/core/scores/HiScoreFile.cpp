#include "core/scores/HiScoreFile.h"

#include "core/runtime/InOutError.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

namespace scores {

namespace {

// A save holds the lock for a few milliseconds; another copy waits this long
// for it before the save is reported as failed.
constexpr int LockWaitMilliseconds = 5000;
constexpr unsigned long LockRetryMilliseconds = 5;
// A copy that died on this machine leaves a lock that is broken at once; one
// this old was left by a copy on another machine sharing the folder.
constexpr int StaleLockMilliseconds = 10000;

QString failure(const QString& action, const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot %1 the high-score file \"%2\": %3.")
        .arg(action, QDir::toNativeSeparators(path), reason);
}

// What failed, for the message: "Cannot <action> the high-score file ...".
[[noreturn]] void fail(const QFileDevice& file, const QString& action, const QString& path)
{
    throw runtime::InOutError(file.error(), failure(action, path, file.errorString()));
}

QString lockFailureReason(QLockFile::LockError error)
{
    switch (error) {
    case QLockFile::LockFailedError:
        return QStringLiteral("another copy of the game keeps it locked");
    case QLockFile::PermissionError:
        return QStringLiteral("Permission denied");
    default:
        return QStringLiteral("its lock file cannot be made");
    }
}

// The user's data directory may not exist yet; when it cannot be made, the
// lock or the save says why.
void makeParentDirectory(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
}

} // namespace

HiScoreFile::HiScoreFile(QString path)
    : m_path{std::move(path)}
{}

std::optional<HiScoreTable> HiScoreFile::load() const
{
    if (!QFileInfo::exists(m_path))
        return std::nullopt;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        fail(file, QStringLiteral("open"), m_path);
    const QByteArray bytes = file.read(HiScoreFileSize);
    if (file.error() != QFileDevice::NoError)
        fail(file, QStringLiteral("read"), m_path);
    file.close();
    if (file.error() != QFileDevice::NoError)
        fail(file, QStringLiteral("close"), m_path);
    return decodeHiScores(bytes);
}

void HiScoreFile::save(const HiScoreTable& table) const
{
    makeParentDirectory(m_path);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file, QStringLiteral("create"), m_path);
    for (const HiScoreEntry& entry : table) {
        const EntryBytes record = encodeEntry(entry);
        if (m_writeRecord(file, QByteArrayView(record.data(), EntrySize)) != EntrySize)
            fail(file, QStringLiteral("write"), m_path);
    }
    if (!file.commit())
        fail(file, QStringLiteral("replace"), m_path);
}

std::unique_ptr<QLockFile> HiScoreFile::lock() const
{
    makeParentDirectory(m_path);
    auto lock = std::make_unique<QLockFile>(m_path + QStringLiteral(".lock"));
    lock->setStaleLockTime(StaleLockMilliseconds);
    // QLockFile's own wait sleeps 100 ms and more between its tries; a save
    // is over far sooner.
    const QDeadlineTimer deadline(LockWaitMilliseconds);
    while (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError || deadline.hasExpired())
            throw runtime::InOutError(lock->error(),
                                       failure(QStringLiteral("lock"), m_path, lockFailureReason(lock->error())));
        QThread::msleep(LockRetryMilliseconds);
    }
    return lock;
}

HiScoreLocation locateHiScores(const QString& appDir)
{
    constexpr ScoresHome BuiltHome =
        VELMO_SCORES_IN_DATA_DIR ? ScoresHome::UserDataDirectory : ScoresHome::BesideProgramWhenWritable;
    return locateHiScores(appDir, BuiltHome);
}

HiScoreLocation locateHiScores(const QString& appDir, ScoresHome home)
{
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const HiScoreFile inDataDirectory(QDir(dataDir).filePath(QLatin1String(HiScoreFileName)));
    if (home == ScoresHome::UserDataDirectory)
        return {inDataDirectory, std::nullopt, inDataDirectory};

    const QString besidePath = appDir + QLatin1String(HiScoreFileName);
    const QFileInfo dir(appDir);
    const QFileInfo beside(besidePath);
    const bool writableBeside = dir.isDir() && dir.isWritable() && (!beside.exists() || beside.isWritable());
    // Once a save has gone to the data directory, because the file beside the
    // program could not be written, the table lives there from then on.
    if (writableBeside && !QFileInfo::exists(inDataDirectory.path()))
        return {HiScoreFile(besidePath), std::nullopt, inDataDirectory};
    // The player's table stays readable here until the first save moves it.
    return {inDataDirectory, HiScoreFile(besidePath), inDataDirectory};
}

} // namespace scores
