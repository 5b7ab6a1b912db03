// velmo-coach: the game's exact optimal strategy on the command line.
#include "CoachInput.h"
#include "CoachOutput.h"
#include "CoachRecords.h"
#include "Version.h"

#include "core/coach/DrillStore.h"
#include "core/coach/RecordStore.h"
#include "core/runtime/Processors.h"

#include "core/coach/Explanation.h"
#include "core/strategy/Advice.h"
#include "core/strategy/Breakdown.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <chrono>

namespace {

// The text --help prints. It is a raw string, so quotes and line breaks stand as typed, but a
// closing parenthesis directly followed by a double quote would end it early. Commands, options
// and class limits are plain words here and must be kept in step with the code by hand. By the
// accuracy formula a choice that costs 0 counts 100 and one that costs 2 counts 50, so a game of
// just those two has accuracy 75.
const char* const Description = R"(The exact optimal strategy of VELMO DICE: what a new game is worth, and what
every choice after a roll is worth, as the expected final total of the game
when the player goes on playing at best.

Commands:
  par      the expected final total of a new game, and the time to compute it
  advise   every choice at a position, best first: each distinct set of dice
           to keep (and the slots to throw again) and each open box to score
  explain  a choice at a position (--choice) beside the best one: what each
           expects of every open box and of the Number Section's bonus, with
           the chance of each band, playing on at best, and a sentence that
           names the differences that matter
  review FILE
           the review of a game recorded by "velmo --coach": par at the start,
           luck, cost and final total, and every decision with its position,
           the choice made and the best one, its cost and its class
  history  every recorded game, newest first, with its total, par, luck,
           cost, accuracy, the count of each class and whether the coach's
           advice was hidden (practice)
  drill    the drill cards due today, the most costly first: each decision
           of the recorded games that cost 2 or more, with its position,
           the choice made and the best one; the deck is only read

Classes by the expected points a choice costs against the best one: exact
below 0.01, inaccuracy from 0.01, mistake from 2, blunder from 10. A game's
accuracy is the mean over its choices of 100 * 2^(-cost / 2).

Faces are 1 to 6, where 1 is the star; slots are 1 to 5 from the left.
--fixed names the boxes exactly as the sheet does, separated by commas:
  Star, Dues, Trys, Fours, Fives, Sixes, Tow Pair Same Color,
  Three of A Kind, Straight, Flush, Full House, Full House Same Color,
  Four of A Kind, CHAOS, VELMOS
Quote the list when it holds a space. For example, after the first roll:
  velmo-coach advise --fixed "Sixes,Full House" --number-total 24
      --velmo-total 87 --dice 6,1,6,3,6 --rolls-left 2
explain takes the same position and the choice, the faces to keep or a box:
  velmo-coach explain --dice 6,1,6,3,6 --rolls-left 2 --choice "keep 6,6,6"
  velmo-coach explain --dice 6,1,6,3,6 --rolls-left 2 --choice Sixes)";

// Keeps the computed table together with the time it took, so that par can report both; the other
// commands use the table alone.
struct TimedTable
{
    strategy::StateTable table;
    double seconds{};
};

// The table is computed afresh on each call. The steady clock is used because it does not jump
// when the system time is changed, and the time is taken before the table is moved out, so it
// covers the computation alone.
TimedTable computeTable()
{
    const auto start = std::chrono::steady_clock::now();
    auto table = strategy::StateTable::compute();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {std::move(*table), took.count()};
}

int runPar(QTextStream& out)
{
    const TimedTable timed = computeTable();
    // With no box fixed and a Number total of 0 nothing has been scored yet, so the points to come
    // are the whole expected final total.
    out << QStringLiteral("Par of a new game: %1\n").arg(timed.table.pointsToCome(strategy::NoBoxes, 0), 0, 'f', 2);
    // Megabytes are decimal here: bytes divided by 1,000,000.
    out << QStringLiteral("Table computed in %1 s on %2 threads (%3 MB)\n")
               .arg(timed.seconds, 0, 'f', 2)
               .arg(runtime::processorCount())
               .arg(static_cast<double>(timed.table.memoryBytes()) / 1e6, 0, 'f', 1);
    return 0;
}

// Reads the position before computing the table, so bad input is reported without waiting for the
// computation.
int runAdvise(const QCommandLineParser& parser, QTextStream& out)
{
    const strategy::Position position = cli::readPosition(parser, QStringLiteral("advise"));
    const TimedTable timed = computeTable();
    const std::vector<strategy::Choice> choices = strategy::advise(timed.table, position);

    if (parser.isSet(QStringLiteral("json"))) {
        QJsonArray list;
        // The list keeps the order advise returned, so the JSON and the text rank the choices
        // alike.
        for (const strategy::Choice& choice : choices)
            list.append(cli::choiceJson(choice));
        const QJsonObject json{{QStringLiteral("position"), cli::positionJson(position)},
                               {QStringLiteral("choices"), list}};
        out << QJsonDocument(json).toJson(QJsonDocument::Indented);
        return 0;
    }
    out << "Expected final total of every choice, best first:\n";
    // The total is right-aligned in 8 columns with two decimals, which keeps the decimal points in
    // line: 245.5 prints as two spaces and 245.50.
    for (const strategy::Choice& choice : choices)
        out << QStringLiteral("%1  %2\n").arg(choice.expectedTotal, 8, 'f', 2).arg(cli::choiceText(choice));
    return 0;
}

// Position and choice are both read and checked before the costly steps. The table comes next,
// because the breakdowns are computed from it and the explainer needs both.
int runExplain(const QCommandLineParser& parser, QTextStream& out)
{
    const strategy::Position position = cli::readPosition(parser, QStringLiteral("explain"));
    const strategy::Action action = cli::readChoice(parser, position);
    const TimedTable timed = computeTable();
    // Only the states from the position on are broken down: far less than
    // the whole game once a few boxes are fixed.
    strategy::BreakdownOptions options;
    options.from = position.fixed;
    const auto breakdowns = strategy::BreakdownTable::compute(timed.table, {}, options);
    const std::optional<coach::Explanation> explanation =
        coach::Explainer(timed.table, *breakdowns).explain(position, action);
    // A choice can pass the checks of readChoice and still get no explanation; it is then reported
    // like other bad input instead of reading an empty optional.
    if (!explanation)
        throw cli::BadInput{QStringLiteral("--choice is no choice at this position")};
    if (parser.isSet(QStringLiteral("json")))
        out << QJsonDocument(cli::explanationJson(*explanation)).toJson(QJsonDocument::Indented);
    else
        out << cli::explanationText(*explanation);
    return 0;
}

} // namespace

// Sets up the parser, then checks the arguments from general to particular: number of arguments,
// options tied to certain commands, then the command itself. Each command that succeeds returns 0,
// and bad input from any of them ends in the one handler below with 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmo-coach"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version::Text));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(Description));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("par, advise, explain, review FILE, history or drill"),
                                 QStringLiteral("par|advise|explain|review FILE|history|drill"));
    cli::addAdviseOptions(parser);
    cli::addExplainOption(parser);
    // The default folder is given to the option itself, so value() yields it when --records is
    // absent while isSet() stays false. The check that ties --records to history and drill relies
    // on that difference.
    const QCommandLineOption records(QStringLiteral("records"),
                                     QStringLiteral("history, drill: the folder of the records (default %1).")
                                         .arg(QDir::toNativeSeparators(coach::defaultRecordsDirectory())),
                                     QStringLiteral("DIR"), coach::defaultRecordsDirectory());
    parser.addOption(records);
    // Has no default of its own, because the default deck depends on the folder of records, which
    // is known only after parsing.
    const QCommandLineOption deck(QStringLiteral("deck"),
                                  QStringLiteral("drill: the drill deck (default drills.json beside the folder of records)."),
                                  QStringLiteral("FILE"));
    parser.addOption(deck);
    // Handles --help, --version and unknown options itself and ends the program for them, so every
    // option has to be registered before this call.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        const QStringList arguments = parser.positionalArguments();
        if (arguments.isEmpty())
            throw cli::BadInput{
                QStringLiteral("give one command, par, advise, explain, review, history or drill; see --help")};
        const QString& command = arguments.front();
        const bool json = parser.isSet(QStringLiteral("json"));
        // Review counts two arguments, itself and the file; everything else counts one. An unknown
        // word on its own passes here and is named in the error at the end.
        if (arguments.size() != (command == QLatin1String("review") ? 2 : 1))
            throw cli::BadInput{command == QLatin1String("review")
                                    ? QStringLiteral("review takes one file, the record of a game")
                                    : QStringLiteral("give one command, par, advise, explain, review, history or "
                                                     "drill; see --help")};
        const bool listsRecords = command == QLatin1String("history") || command == QLatin1String("drill");
        if (parser.isSet(records) && !listsRecords)
            throw cli::BadInput{QStringLiteral("--records is an option of history and drill")};
        if (parser.isSet(deck) && command != QLatin1String("drill"))
            throw cli::BadInput{QStringLiteral("--deck is an option of drill")};
        if (command == QLatin1String("par")) {
            // This test includes --json, which par refuses as well.
            if (cli::hasAdviseOptions(parser) || cli::hasExplainOption(parser))
                throw cli::BadInput{QStringLiteral("par takes no options")};
            return runPar(out);
        }
        if (command == QLatin1String("explain"))
            return runExplain(parser, out);
        // explain has already returned, so a --choice seen from here on belongs to no command that
        // could use it.
        if (cli::hasExplainOption(parser))
            throw cli::BadInput{QStringLiteral("--choice is an option of explain")};
        if (command == QLatin1String("advise"))
            return runAdvise(parser, out);
        // Limited to known commands, so that a mistyped command with a position gets the message
        // about its name instead. --json is not a position option and stays allowed.
        if ((command == QLatin1String("review") || listsRecords) && cli::hasPositionOptions(parser))
            throw cli::BadInput{QStringLiteral("%1 takes no position").arg(command)};
        if (command == QLatin1String("review")) {
            cli::printReview(arguments[1], json, out);
            return 0;
        }
        if (command == QLatin1String("history")) {
            cli::printHistory(parser.value(records), json, out, err);
            return 0;
        }
        if (command == QLatin1String("drill")) {
            // An explicit --deck wins; otherwise the deck is derived from the folder in use, so
            // giving --records alone also changes which deck is read.
            const QString deckFile = parser.isSet(deck) ? parser.value(deck) : coach::deckFileFor(parser.value(records));
            cli::printDrill(parser.value(records), deckFile, json, out, err);
            return 0;
        }
        throw cli::BadInput{
            QStringLiteral("no command is named \"%1\"; the commands are par, advise, explain, review, history and drill")
                .arg(command)};
    } catch (const cli::BadInput& bad) {
        // Standard output is buffered separately, so it is flushed first to keep text already
        // written ahead of the error message when both go to the same terminal.
        out.flush();
        err << "velmo-coach: " << bad.message << '\n';
        return 1;
    }
}
