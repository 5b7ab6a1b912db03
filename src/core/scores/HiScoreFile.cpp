#include "core/scores/HiScoreFile.h"

#include "core/runtime/InOutError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace scores {

namespace {

// What failed, for the message: "Cannot <action> the high-score file ...".
[[noreturn]] void fail(const QFileDevice& file, const QString& action, const QString& path)
{
    throw runtime::InOutError(
        file.error(),
        QStringLiteral("Cannot %1 the high-score file \"%2\": %3.")
            .arg(action, QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace

HiScoreFile::HiScoreFile(QString path)
    : m_path{std::move(path)}
{}

HiScoreFile HiScoreFile::locate(const QString& appDir)
{
    constexpr ScoresHome BuiltHome =
        VELMO_SCORES_IN_DATA_DIR ? ScoresHome::UserDataDirectory : ScoresHome::BesideProgramWhenWritable;
    return locate(appDir, BuiltHome);
}

HiScoreFile HiScoreFile::locate(const QString& appDir, ScoresHome home)
{
    const QFileInfo dir(appDir);
    if (home == ScoresHome::BesideProgramWhenWritable && dir.isDir() && dir.isWritable())
        return HiScoreFile(appDir + QLatin1String(HiScoreFileName));
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return HiScoreFile(QDir(dataDir).filePath(QLatin1String(HiScoreFileName)));
}

std::optional<HiScoreTable> HiScoreFile::load() const
{
    if (!QFileInfo::exists(m_path))
        return std::nullopt;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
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
    // The user's data directory may not exist yet; when it cannot be made,
    // the open below says why.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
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

} // namespace scores
