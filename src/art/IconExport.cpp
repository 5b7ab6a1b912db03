// Writes the application icon into an icon-theme tree:
//   velmo_icon_export <theme dir> <icon name> <size>...
// gives <theme dir>/<size>x<size>/apps/<icon name>.png for every size and
// <theme dir>/scalable/apps/<icon name>.svg.

#include "art/AppIcon.h"
#include "art/IconFiles.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

// Returns false whatever the message, so a call can stand at the end of an || chain and both
// report the failure and become its result.
bool fail(const QString& message)
{
    std::fprintf(stderr, "velmo_icon_export: %s\n", qPrintable(message));
    return false;
}

// mkpath creates missing parent directories and succeeds when the path already exists, so
// exporting again into the same tree works.
bool makeAppsDir(const QDir& theme, const QString& sizeDir)
{
    return theme.mkpath(sizeDir + QStringLiteral("/apps")) || fail("cannot create " + theme.filePath(sizeDir));
}

bool writePng(const QDir& theme, const QString& name, const QImage& icon, const QString& size)
{
    bool valid = false;
    const int pixels = size.toInt(&valid);
    if (!valid || pixels <= 0)
        return fail("not a size: " + size);
    // The text 48 gives 48x48, both as the directory and as the size of the image saved in it.
    const QString sizeDir = size + 'x' + size;
    const QString path = theme.filePath(sizeDir + "/apps/" + name + ".png");
    return makeAppsDir(theme, sizeDir)
        && (art::scaledIcon(icon, pixels).save(path, "PNG") || fail("cannot write " + path));
}

bool writeSvg(const QDir& theme, const QString& name, const QImage& icon)
{
    const QString path = theme.filePath("scalable/apps/" + name + ".svg");
    if (!makeAppsDir(theme, QStringLiteral("scalable")))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier icon intact.
    QSaveFile file(path);
    const QByteArray svg = art::iconSvg(icon).toUtf8();
    // The order matters: commit is reached only once every byte has been accepted.
    return (file.open(QIODevice::WriteOnly) && file.write(svg) == svg.size() && file.commit())
        || fail("cannot write " + path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        fail(QStringLiteral("usage: velmo_icon_export <theme dir> <icon name> <size>..."));
        return 2;
    }
    const QDir theme(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QImage icon = art::drawAppIcon();
    bool written = writeSvg(theme, name, icon);
    // writePng stands left of && so that a failed size does not stop the later ones from being
    // written.
    for (int i = 3; i < argc; ++i)
        written = writePng(theme, name, icon, QString::fromLocal8Bit(argv[i])) && written;
    return written ? 0 : 1;
}
