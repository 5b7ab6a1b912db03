#pragma once

#include <QString>

#include <stdexcept>

namespace runtime {

// The run time's input/output error: raised by the high-score file when it
// cannot be made, read, written or locked. what() names the file and the
// reason, in the operating system's words where it has them. (A game record
// that cannot be read raises coach::RecordError instead.)
class InOutError : public std::runtime_error
{
public:
    explicit InOutError(const QString& message)
        : std::runtime_error(message.toLocal8Bit().toStdString())
    {}
};

} // namespace runtime
