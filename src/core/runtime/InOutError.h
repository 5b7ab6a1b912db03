#pragma once

#include <QString>

#include <stdexcept>

namespace runtime {

// The run time's input/output error: raised by the record files when an open,
// read, write or close fails. what() carries the operating system's text.
class InOutError : public std::runtime_error
{
public:
    explicit InOutError(const QString& message)
        : std::runtime_error(message.toLocal8Bit().toStdString())
    {}
};

} // namespace runtime
