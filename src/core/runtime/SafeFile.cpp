#include "core/runtime/SafeFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <utility>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

// Marks the new files of a replace: no other program names files so, and
// the random part keeps two replaces of one file apart.
constexpr char TemporaryMark[] = ".velmo-new-";
constexpr int TemporaryRandomChars = 8;
constexpr unsigned long LockRetryMilliseconds = 5;

// Thread-safe, unlike strerror: records are read on several threads.
QString systemReason(int errorNumber)
{
    return qt_error_string(errorNumber);
}

[[noreturn]] void failWith(int errorNumber)
{
    throw FileFailure(systemReason(errorNumber));
}

// A descriptor closed when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd{fd} {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd{-1};
};

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

FileKind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Directory;
    if (S_ISLNK(mode))
        return FileKind::SymbolicLink;
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
    return FileKind::Other;
}

// Refuses anything but a regular file, by what it is.
void requireRegular(FileKind kind)
{
    if (kind != FileKind::Regular)
        throw FileFailure(notAFileReason(kind));
}

FileKind openedKind(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        failWith(errno);
    return kindOf(status.st_mode);
}

void writeAll(int fd, QByteArrayView bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t now = ::write(fd, bytes.data() + written, static_cast<size_t>(bytes.size() - written));
        if (now < 0 && errno == EINTR)
            continue;
        if (now < 0)
            failWith(errno);
        // A write that takes nothing and reports nothing would loop for ever.
        if (now == 0)
            failWith(ENOSPC);
        written += now;
    }
}

QByteArray randomSuffix()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(TemporaryRandomChars, Qt::Uninitialized);
    for (char& letter : suffix)
        letter = Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    return suffix;
}

// A new file beside the target, locked for as long as it is being written.
// A cleaner that finds it unlocked between its creation and its lock may
// remove it; a file that lost its name is then made again.
struct Temporary
{
    Temporary(QByteArray name, int descriptor) : path{std::move(name)}, fd{descriptor} {}

    QByteArray path;
    Descriptor fd;
};

std::unique_ptr<Temporary> createTemporary(const QByteArray& target)
{
    for (;;) {
        QByteArray path = target + TemporaryMark + randomSuffix();
        // Made as any new file of the user's is, which a replaced file's
        // own permissions then override.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            failWith(errno);
        auto temporary = std::make_unique<Temporary>(std::move(path), fd);
        struct stat status {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &status) != 0) {
            const int error = errno;
            ::unlink(temporary->path.constData());
            failWith(error);
        }
        if (status.st_nlink > 0)
            return temporary;
    }
}

// What stands at the target before it is replaced: nothing, or a regular file
// whose permissions the new one takes.
std::optional<mode_t> replacedMode(const QByteArray& target)
{
    struct stat status {};
    if (::lstat(target.constData(), &status) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        failWith(errno);
    }
    requireRegular(kindOf(status.st_mode));
    return status.st_mode & 07777;
}

// A rename is on disk only once its directory is; a file system that cannot
// sync a directory says so, and the file itself is already safe.
void syncDirectory(const QByteArray& target)
{
    const Descriptor directory(
        ::open(nativePath(QFileInfo(QFile::decodeName(target)).absolutePath()).constData(),
               O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.valid())
        ::fsync(directory.get());
}

} // namespace

FileFailure::FileFailure(const QString& reason)
    : std::runtime_error(reason.toStdString())
{}

FileKind kindAt(const QString& path)
{
    struct stat status {};
    if (::lstat(nativePath(path).constData(), &status) == 0)
        return kindOf(status.st_mode);
    if (errno == ENOENT)
        return FileKind::Missing;
    failWith(errno);
}

QString notAFileReason(FileKind kind)
{
    switch (kind) {
    case FileKind::Directory:
        return QStringLiteral("it is a directory, not a file");
    case FileKind::SymbolicLink:
        return QStringLiteral("it is a symbolic link, which is not written through");
    case FileKind::Fifo:
        return QStringLiteral("it is a FIFO, not a file");
    case FileKind::Socket:
        return QStringLiteral("it is a socket, not a file");
    case FileKind::Device:
        return QStringLiteral("it is a device, not a file");
    case FileKind::Missing:
        return systemReason(ENOENT);
    case FileKind::Regular:
    case FileKind::Other:
        break;
    }
    return QStringLiteral("it is not a regular file");
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit)
{
    const QByteArray native = nativePath(path);
    struct stat status {};
    if (::stat(native.constData(), &status) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        failWith(errno);
    }
    requireRegular(kindOf(status.st_mode));
    // Looked at again once open, in case something else took its place.
    const Descriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        failWith(errno);
    requireRegular(openedKind(fd.get()));

    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(std::min<qint64>(limit, status.st_size)));
    char buffer[1 << 16];
    while (bytes.size() < limit) {
        const auto wanted = static_cast<size_t>(std::min<qint64>(sizeof buffer, limit - bytes.size()));
        const ssize_t got = ::read(fd.get(), buffer, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failWith(errno);
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}

void replaceFile(const QString& path, QByteArrayView bytes)
{
    const QByteArray target = nativePath(path);
    const std::optional<mode_t> mode = replacedMode(target);
    const std::unique_ptr<Temporary> temporary = createTemporary(target);
    try {
        const int fd = temporary->fd.get();
        if (mode && ::fchmod(fd, *mode) != 0)
            failWith(errno);
        writeAll(fd, bytes);
        if (::fsync(fd) != 0)
            failWith(errno);
        // Something may have taken the file's place while it was written.
        replacedMode(target);
        if (::rename(temporary->path.constData(), target.constData()) != 0)
            failWith(errno);
    } catch (...) {
        ::unlink(temporary->path.constData());
        throw;
    }
    // The new file stays locked until it has its name, so that no cleaner
    // takes it for abandoned; its data is on disk already.
    syncDirectory(target);
}

bool isTemporaryName(const QString& fileName)
{
    const qsizetype mark = fileName.lastIndexOf(QLatin1String(TemporaryMark));
    return mark > 0 && fileName.size() - mark - qsizetype(sizeof TemporaryMark - 1) == TemporaryRandomChars;
}

void removeAbandonedTemporaries(const QString& directory)
{
    const QByteArray native = nativePath(directory);
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(native.constData()), &::closedir);
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!isTemporaryName(QFile::decodeName(entry->d_name)))
            continue;
        const QByteArray path = native + '/' + entry->d_name;
        const Descriptor fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd.valid() || openedKind(fd.get()) != FileKind::Regular || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // Removed only while its lock shows that no replace is writing it.
        ::unlink(path.constData());
    }
}

FileLock::FileLock(const QString& path)
{
    // Read-only is enough for the lock, and lets a copy of another user
    // share a lock file it cannot write.
    Descriptor fd(::open(nativePath(path).constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!fd.valid()) {
        // A link is refused by O_NOFOLLOW with ELOOP; say what it is.
        if (errno == ELOOP && kindAt(path) == FileKind::SymbolicLink)
            requireRegular(FileKind::SymbolicLink);
        failWith(errno);
    }
    requireRegular(openedKind(fd.get()));
    m_fd = fd.release();
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileLock::Outcome FileLock::lock(int waitMilliseconds)
{
    const QDeadlineTimer deadline(waitMilliseconds);
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return Outcome::Locked;
        if (errno != EWOULDBLOCK && errno != EINTR)
            failWith(errno);
        if (deadline.hasExpired())
            return Outcome::HeldElsewhere;
        QThread::msleep(LockRetryMilliseconds);
    }
}

} // namespace runtime
