#pragma once

#include "core/scores/HiScoreTable.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>

namespace scores {

inline constexpr char HiScoreFileName[] = "HISCORE.DAT";

// Where a program keeps its table.
enum class ScoresHome {
    // Beside the executable when its directory can be written, as for a
    // build run where it was built; otherwise in the user's data directory.
    BesideProgramWhenWritable,
    // Always in the user's data directory, as for an installed package,
    // whose directory all users share (and root can write).
    UserDataDirectory,
};

// "HISCORE.DAT" on disk. Every failing open, read, write or close raises
// runtime::InOutError with the operating system's text.
class HiScoreFile
{
public:
    // Writes one record to the file being saved and returns the number of
    // bytes written, or -1. Tests put in one that fails part-way.
    using RecordWriter = std::function<qint64(QIODevice& device, QByteArrayView record)>;

    explicit HiScoreFile(QString path);

    // Where a program in appDir (given with a trailing separator) keeps its
    // table: in the home this build was configured for, or the given one.
    static HiScoreFile locate(const QString& appDir);
    static HiScoreFile locate(const QString& appDir, ScoresHome home);

    const QString& path() const { return m_path; }

    // The table in the file, or nothing when there is no file. The file is
    // opened for reading and writing, so a file that could not be saved
    // later fails here, before the player types a name.
    std::optional<HiScoreTable> load() const;

    // Replaces the file in one step: a new file is written beside it, flushed
    // to disk and renamed over it, so a failure leaves the old one untouched.
    void save(const HiScoreTable& table) const;

    void setRecordWriter(RecordWriter writer) { m_writeRecord = std::move(writer); }

private:
    QString m_path;
    RecordWriter m_writeRecord{[](QIODevice& device, QByteArrayView record) {
        return device.write(record.data(), record.size());
    }};
};

} // namespace scores
