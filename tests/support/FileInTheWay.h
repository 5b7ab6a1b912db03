#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// An empty file where a folder is to be made, so that nothing can be written
// below it: a file in the way stops root too, where permissions do not.
inline void putFileInTheWay(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}
