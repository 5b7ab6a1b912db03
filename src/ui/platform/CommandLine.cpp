#include "ui/platform/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace platform {

namespace {

// The conventional code for a command line the program does not understand.
constexpr int UsageError = 2;

CommandLine::Exit usageError(const QString& problem)
{
    const QString name = QCoreApplication::applicationName();
    return {QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(name, problem), UsageError};
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments, QtOptions qtOptions)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("VELMO DICE, a dice game for one player."));
    // Single-dash words are options of their own, as Qt's are: "-reverse" is
    // not "-r -e -v ...", which would ask for the version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption coach(QStringLiteral("coach"),
                                   QStringLiteral("Open the coach beside the desk: what each choice is worth."));
    parser.addOptions({help, version, coach});

    const bool understood = parser.parse(arguments);
    if (parser.isSet(help)) {
        // Qt's usage line names the program by the path it was started with,
        // or by a placeholder before the application object exists.
        const QString text = parser.helpText();
        const QString usage = QStringLiteral("Usage: %1 [options]").arg(QCoreApplication::applicationName());
        return {CommandLine::Exit{usage + text.sliced(text.indexOf(u'\n')), 0}};
    }
    if (parser.isSet(version)) {
        return {CommandLine::Exit{
            QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n', 0}};
    }
    if (qtOptions == QtOptions::StillIn)
        return {};
    if (!understood)
        return {usageError(parser.errorText())};
    if (!parser.positionalArguments().isEmpty())
        return {usageError(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().front()))};
    return {std::nullopt, parser.isSet(coach)};
}

QStringList argumentsOf(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int finish(const CommandLine::Exit& exit)
{
    std::FILE* const stream = exit.code == 0 ? stdout : stderr;
    std::fputs(exit.text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    return exit.code;
}

} // namespace platform
