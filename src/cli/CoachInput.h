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

// The position the options describe, for command; throws BadInput with a
// message that names the option at fault.
strategy::Position readPosition(const QCommandLineParser& parser, const QString& command);

// The option of `explain`, registered on the parser, and whether it was given.
void addExplainOption(QCommandLineParser& parser);
bool hasExplainOption(const QCommandLineParser& parser);

// The choice --choice names at the position: "keep" and the faces kept
// ("keep 6,6,6", "keep nothing"), or a box by its name on the sheet. Throws
// BadInput when it is none or no choice there.
strategy::Action readChoice(const QCommandLineParser& parser, const strategy::Position& position);

} // namespace cli
