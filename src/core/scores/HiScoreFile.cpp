#include "core/scores/HiScoreFile.h"

#include "core/runtime/InOutError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace scores {

namespace {

// A save holds the lock for a few milliseconds; another copy waits this long
// for it before the save is reported as failed.
constexpr int LockWaitMilliseconds = 5000;
// What is kept of a damaged file at most: no table ever took more.
constexpr qint64 LargestDamagedBytes = 16 << 20;

QString failure(const QString& action, const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot %1 the high-score file \"%2\": %3.")
        .arg(action, QDir::toNativeSeparators(path), reason);
}

[[noreturn]] void fail(const QString& action, const QString& path, const runtime::FileFailure& error)
{
    throw runtime::InOutError(failure(action, path, error.reason()));
}

// The user's data directory may not exist yet.
void makeParentDirectory(const QString& path)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString(), error);
    if (error)
        throw runtime::InOutError(failure(QStringLiteral("create"), path,
                                          QStringLiteral("its folder cannot be made (%1)")
                                              .arg(QString::fromLocal8Bit(error.message()))));
}

} // namespace

HiScoreFile::HiScoreFile(QString path)
    : m_path{std::move(path)}
{}

std::optional<HiScoreTable> HiScoreFile::load() const
{
    try {
        const std::optional<QByteArray> bytes = runtime::readRegularFile(m_path, HiScoreFileSize);
        if (!bytes)
            return std::nullopt;
        return decodeHiScores(*bytes);
    } catch (const runtime::FileFailure& error) {
        fail(QStringLiteral("read"), m_path, error);
    }
}

std::optional<qint64> HiScoreFile::damagedSize() const
{
    const QFileInfo info(m_path);
    if (!info.isFile() || info.size() == HiScoreFileSize)
        return std::nullopt;
    return info.size();
}

void HiScoreFile::keepDamagedBytes() const
{
    if (!damagedSize())
        return;
    const QString kept =
        m_path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    try {
        if (const std::optional<QByteArray> bytes = runtime::readRegularFile(m_path, LargestDamagedBytes))
            runtime::replaceFile(kept, *bytes);
    } catch (const runtime::FileFailure& error) {
        throw runtime::InOutError(failure(QStringLiteral("keep the damaged bytes of"), m_path,
                                          QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(kept), error.reason())));
    }
}

void HiScoreFile::save(const HiScoreTable& table) const
{
    makeParentDirectory(m_path);
    // Saves of this file run under its lock, so the new files of any other
    // save here were left by one that died.
    runtime::removeAbandonedTemporaries(QFileInfo(m_path).absolutePath());
    keepDamagedBytes();
    try {
        m_replace(m_path, encodeHiScores(table));
    } catch (const runtime::FileFailure& error) {
        fail(QStringLiteral("write"), m_path, error);
    }
}

std::unique_ptr<runtime::FileLock> HiScoreFile::lock() const
{
    makeParentDirectory(m_path);
    const QString lockPath = m_path + QStringLiteral(".lock");
    std::unique_ptr<runtime::FileLock> lock;
    try {
        lock = std::make_unique<runtime::FileLock>(lockPath);
        if (lock->lock(LockWaitMilliseconds) == runtime::FileLock::Outcome::Locked)
            return lock;
    } catch (const runtime::FileFailure& error) {
        // The lock file itself is at fault: say which file and why.
        throw runtime::InOutError(failure(QStringLiteral("lock"), m_path,
                                          QStringLiteral("its lock file \"%1\": %2")
                                              .arg(QDir::toNativeSeparators(lockPath), error.reason())));
    }
    throw runtime::InOutError(
        failure(QStringLiteral("lock"), m_path, QStringLiteral("another copy of the game keeps it locked")));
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
