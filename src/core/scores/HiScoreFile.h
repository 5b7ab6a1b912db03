#pragma once

#include "core/scores/HiScoreTable.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>

namespace scores {

inline constexpr char HiScoreFileName[] = "HISCORE.DAT";

// "HISCORE.DAT" on disk. Every failing open, read, write or close raises
// platform::InOutError with the operating system's text.
class HiScoreFile
{
public:
    // Writes one record to the file being saved and returns the number of
    // bytes written, or -1. Tests put in one that fails part-way.
    using RecordWriter = std::function<qint64(QIODevice& device, QByteArrayView record)>;

    explicit HiScoreFile(QString path);

    // Beside the executable when its directory (given with a trailing
    // separator) is writable; otherwise, as for an installed program, in the
    // user's data directory.
    static HiScoreFile locate(const QString& appDir);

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
