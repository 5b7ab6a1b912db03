#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// A small file system of its own, a tmpfs mounted on a temporary directory
// for as long as the object lives, that a test can fill to the last page as
// a player's disk fills up. Only root may mount one: elsewhere it is not
// active and a test skips.
class SmallDisk
{
public:
    static constexpr qint64 PageBytes = 4096;

    explicit SmallDisk(qint64 bytes = 100 * 1024)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
        m_mounted = m_dir.isValid() && geteuid() == 0
                    && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool active() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Fills the disk with a file of its own ("filler") until no page is
    // left, then gives back pagesLeft pages. True when it got that far.
    bool fill(int pagesLeft = 0) const
    {
        const QByteArray filler = QFile::encodeName(filePath(QStringLiteral("filler")));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const QByteArray page(PageBytes, 'x');
        qint64 size = 0;
        ssize_t written = 0;
        while ((written = ::write(fd, page.constData(), page.size())) > 0)
            size += written;
        const bool full = written < 0 && errno == ENOSPC;
        const bool givenBack = ::ftruncate(fd, (size / PageBytes - pagesLeft) * PageBytes) == 0;
        ::close(fd);
        return full && givenBack;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted{};
};
