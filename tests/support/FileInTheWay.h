#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <vector>

// An empty file where a folder is to be made, so that nothing can be written
// below it: a file in the way stops root too, where permissions do not.
inline void putFileInTheWay(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Folders that an ordinary user cannot list, each with the system's reason:
// one that may be passed through but not read, holding the files given, and
// a link to itself. They are made in root, which is opened to all, so that
// only the folders themselves refuse.
struct UnlistedFolder
{
    QString folder;
    const char* reason;
};

inline std::vector<UnlistedFolder> unlistedFoldersIn(const QString& root, const std::map<QString, QByteArray>& files = {})
{
    const QDir above(root);
    EXPECT_TRUE(QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const QString closed = above.filePath(QStringLiteral("closed"));
    EXPECT_TRUE(above.mkdir(QStringLiteral("closed")));
    for (const auto& [name, bytes] : files) {
        QFile file(closed + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << name.toStdString();
    }
    EXPECT_TRUE(QFile::setPermissions(closed, QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    const QString loop = above.filePath(QStringLiteral("loop"));
    EXPECT_TRUE(QFile::link(loop, loop));
    return {{closed, "Permission denied"}, {loop, "Too many levels of symbolic links"}};
}
