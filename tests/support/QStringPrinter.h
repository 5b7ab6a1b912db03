#pragma once

#include <QString>

#include <ostream>

// GoogleTest prints a QString that a check found wrong as its text, rather
// than as the bytes of its characters.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
