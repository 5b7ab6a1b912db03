#pragma once

#include "core/strategy/Advice.h"

#include <QCommandLineParser>
#include <QString>

namespace cli {

// Bad input on the command line, with the message for the user.
struct BadInput
{
    QString message;
};

// The options of `advise`, registered on the parser.
void addAdviseOptions(QCommandLineParser& parser);

// Whether any of the options of `advise` was given.
bool hasAdviseOptions(const QCommandLineParser& parser);
// Whether any option that describes a position was given.
bool hasPositionOptions(const QCommandLineParser& parser);

// The position the options describe; throws BadInput with a message that
// names the option at fault.
strategy::Position readPosition(const QCommandLineParser& parser);

} // namespace cli
