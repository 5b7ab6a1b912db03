#pragma once

#include "core/scores/HiScoreTable.h"

#include "core/runtime/SafeFile.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace scores {

inline constexpr char HiScoreFileName[] = "HISCORE.DAT";

// Where a program keeps its table.
enum class ScoresHome {
    // Beside the executable when the file there can be written and the
    // user's data directory holds none, as for a build run where it was
    // built; otherwise in the user's data directory.
    BesideProgramWhenWritable,
    // Always in the user's data directory, as for an installed package,
    // whose directory all users share (and root can write).
    UserDataDirectory,
};

// "HISCORE.DAT" on disk. Every failing open, read, write or lock raises
// runtime::InOutError with the file's name and what is wrong: the operating
// system's text, or what stands in the file's place when it is no file.
class HiScoreFile
{
public:
    // Replaces a file with the given bytes in one step, or throws a
    // runtime::FileFailure. Tests put in one that fails.
    using Replacer = std::function<void(const QString& path, QByteArrayView bytes)>;

    explicit HiScoreFile(QString path);

    const QString& path() const { return m_path; }

    // The table in the file, or nothing when there is no file. Reading needs
    // no lock: a save replaces the file whole, so a reader sees the old
    // table or the new one. A FIFO, device or directory in the file's place
    // is reported without being opened.
    std::optional<HiScoreTable> load() const;

    // How many bytes the file holds when that is not a table's 400: a
    // damaged file, which loads as far as its entries go and whose bytes a
    // save keeps beside it. Nothing for a sound file, for none, or for
    // anything but a regular file.
    std::optional<qint64> damagedSize() const;

    // Replaces the file in one step: a new file is written beside it, flushed
    // to disk and renamed over it, so a failure leaves the old one untouched.
    // A symbolic link in the file's place is refused, not written through.
    // A damaged file's bytes are first kept, as they are, in a file beside
    // it named by the time ("HISCORE.DAT.damaged-20270102-045500"); when
    // they cannot be, the save fails.
    void save(const HiScoreTable& table) const;

    // Takes the lock that every copy of the game holds while it reads the
    // file to merge a row into it and saves it, and waits a short while for
    // a copy that holds it. The lock dies with the copy that held it, so
    // whatever a copy that died left in the lock file is no lock.
    std::unique_ptr<runtime::FileLock> lock() const;

    void setReplacer(Replacer replacer) { m_replace = std::move(replacer); }

private:
    void keepDamagedBytes() const;

    QString m_path;
    Replacer m_replace{&runtime::replaceFile};
};

// The files one program's table lives in.
struct HiScoreLocation
{
    // The file the table is read from and saved to.
    HiScoreFile home;
    // The player's table beside a program whose file cannot be written: read
    // while home does not exist yet, never written.
    std::optional<HiScoreFile> seed;
    // The file in the user's data directory, where a save that failed can go.
    HiScoreFile dataDirectory;
};

// Where a program in appDir (given with a trailing separator) keeps its
// table: in the home this build was configured for, or the given one.
HiScoreLocation locateHiScores(const QString& appDir);
HiScoreLocation locateHiScores(const QString& appDir, ScoresHome home);

} // namespace scores
