#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <stdexcept>

// The few ways the program touches its own files, made safe against what a
// player's disk can hold: only regular files are read or replaced, nothing
// opened can block (a FIFO or a device in a file's place), no write goes
// through a symbolic link, reads are bounded, every write is checked, and a
// file is replaced whole or not at all. Each failure says what is really
// wrong, in the operating system's words where it has them.
namespace runtime {

// A file operation that failed, and the reason in words ("No space left on
// device", "it is a FIFO").
class FileFailure : public std::runtime_error
{
public:
    explicit FileFailure(const QString& reason);

    QString reason() const { return QString::fromUtf8(what()); }
};

// What stands at a path itself, a link not followed.
enum class FileKind { Missing, Regular, Directory, SymbolicLink, Fifo, Socket, Device, Other };

// Throws a FileFailure when the path cannot be looked at (a folder on the
// way that cannot be searched, a link loop above it).
FileKind kindAt(const QString& path);

// "it is a directory", "it is a FIFO"...: why a file of that kind is not
// read or written as one of ours.
QString notAFileReason(FileKind kind);

// Reads at most limit bytes of the regular file at path, following a link to
// one. Nothing when there is no file. Anything else in its place is refused
// before it is opened, and the file is opened so that it cannot block.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit);

// Replaces the file at path with bytes in one step: they are written to a
// new file beside it, every write and the flush to disk checked, which is
// then renamed over it. A symbolic link or anything but a regular file in
// its place is refused. On any failure the old file stays as it was, the
// new one is removed, and a FileFailure says why. The new file keeps the
// old one's permissions.
void replaceFile(const QString& path, QByteArrayView bytes);

// Removes from the directory the new files of replaceFile that a process
// killed in the middle of one left behind. A replace holds a lock on its new
// file for as long as it runs, so one that no lock holds is abandoned.
void removeAbandonedTemporaries(const QString& directory);

// Whether a name in a directory is one of replaceFile's new files.
bool isTemporaryName(const QString& fileName);

// An exclusive lock on a file, held until this object goes. The operating
// system holds it for the process and drops it when the process ends, how
// ever it ends, so a lock is never left behind by a copy that died: only a
// running process holds one.
class FileLock
{
public:
    enum class Outcome { Locked, HeldElsewhere };

    // Opens (creating it when missing) the lock file at path; a symbolic
    // link or anything but a regular file there is refused. Throws a
    // FileFailure when it cannot be opened.
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock, waiting at most waitMilliseconds for a process that
    // holds it.
    Outcome lock(int waitMilliseconds);

private:
    int m_fd{-1};
};

} // namespace runtime
