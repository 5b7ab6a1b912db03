// velmo-coach: the game's exact optimal strategy on the command line.
#include "CoachInput.h"
#include "Version.h"

#include "core/strategy/Advice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <chrono>
#include <cmath>

namespace {

const char* const Description = R"(The exact optimal strategy of VELMO DICE: what a new game is worth, and what
every choice after a roll is worth, as the expected final total of the game
when the player goes on playing at best.

Commands:
  par      the expected final total of a new game, and the time to compute it
  advise   every choice at a position, best first: each distinct set of dice
           to keep (and the slots to throw again) and each open box to score

Faces are 1 to 6, where 1 is the star; slots are 1 to 5 from the left.
--fixed names the boxes exactly as the sheet does, separated by commas:
  Star, Dues, Trys, Fours, Fives, Sixes, Tow Pair Same Color,
  Three of A Kind, Straight, Flush, Full House, Full House Same Color,
  Four of A Kind, CHAOS, VELMOS
Quote the list when it holds a space. For example, after the first roll:
  velmo-coach advise --fixed "Sixes,Full House" --number-total 24
      --velmo-total 87 --dice 6,1,6,3,6 --rolls-left 2)";

struct TimedTable
{
    strategy::StateTable table;
    double seconds{};
};

TimedTable computeTable()
{
    const auto start = std::chrono::steady_clock::now();
    auto table = strategy::StateTable::compute();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {std::move(*table), took.count()};
}

QString facesText(const rules::FaceCounts& kept)
{
    QStringList faces;
    for (int face = 1; face <= rules::FaceKinds; ++face)
        for (int i = 0; i < kept[face]; ++i)
            faces << QString::number(face);
    return faces.isEmpty() ? QStringLiteral("nothing") : faces.join(QLatin1Char(' '));
}

QJsonArray facesJson(const rules::FaceCounts& kept)
{
    QJsonArray faces;
    for (int face = 1; face <= rules::FaceKinds; ++face)
        for (int i = 0; i < kept[face]; ++i)
            faces.append(face);
    return faces;
}

QJsonArray thrownSlots(const strategy::Action& action)
{
    QJsonArray thrown;
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        if (action.rethrow[slot])
            thrown.append(slot);
    return thrown;
}

QString choiceText(const strategy::Choice& choice)
{
    if (choice.action.kind == strategy::ActionKind::Fix)
        return QStringLiteral("score %1 (%2)").arg(QLatin1String(game::boxName(choice.action.box))).arg(choice.score);
    QStringList thrown;
    for (const auto slot : thrownSlots(choice.action))
        thrown << QString::number(slot.toInt());
    return QStringLiteral("keep %1, throw slots %2").arg(facesText(choice.kept), thrown.join(QLatin1Char(' ')));
}

QJsonObject choiceJson(const strategy::Choice& choice)
{
    // Four decimals: the stored table is good to about a ten-thousandth.
    QJsonObject json{{QStringLiteral("expectedTotal"), std::round(choice.expectedTotal * 1e4) / 1e4}};
    if (choice.action.kind == strategy::ActionKind::Fix) {
        json.insert(QStringLiteral("action"), QStringLiteral("score"));
        json.insert(QStringLiteral("box"), QLatin1String(game::boxName(choice.action.box)));
        json.insert(QStringLiteral("score"), choice.score);
    } else {
        json.insert(QStringLiteral("action"), QStringLiteral("keep"));
        json.insert(QStringLiteral("keep"), facesJson(choice.kept));
        json.insert(QStringLiteral("throw"), thrownSlots(choice.action));
    }
    return json;
}

QJsonObject positionJson(const strategy::Position& position)
{
    QJsonArray fixed;
    for (int box = 0; box < strategy::BoxCount; ++box)
        if (strategy::isFixed(position.fixed, box))
            fixed.append(QLatin1String(game::boxName(box)));
    QJsonArray dice;
    for (const int face : position.dice)
        dice.append(face);
    return {{QStringLiteral("fixed"), fixed},
            {QStringLiteral("numberTotal"), position.numberTotal},
            {QStringLiteral("velmoTotal"), position.velmoTotal},
            {QStringLiteral("dice"), dice},
            {QStringLiteral("rollsLeft"), position.rollsLeft}};
}

int runPar(QTextStream& out)
{
    const TimedTable timed = computeTable();
    out << QStringLiteral("Par of a new game: %1\n").arg(timed.table.pointsToCome(strategy::NoBoxes, 0), 0, 'f', 2);
    out << QStringLiteral("Table computed in %1 s on %2 threads (%3 MB)\n")
               .arg(timed.seconds, 0, 'f', 2)
               .arg(strategy::defaultThreads())
               .arg(static_cast<double>(timed.table.memoryBytes()) / 1e6, 0, 'f', 1);
    return 0;
}

int runAdvise(const QCommandLineParser& parser, QTextStream& out)
{
    const strategy::Position position = cli::readPosition(parser);
    const TimedTable timed = computeTable();
    const std::vector<strategy::Choice> choices = strategy::advise(timed.table, position);

    if (parser.isSet(QStringLiteral("json"))) {
        QJsonArray list;
        for (const strategy::Choice& choice : choices)
            list.append(choiceJson(choice));
        const QJsonObject json{{QStringLiteral("position"), positionJson(position)},
                               {QStringLiteral("choices"), list}};
        out << QJsonDocument(json).toJson(QJsonDocument::Indented);
        return 0;
    }
    out << "Expected final total of every choice, best first:\n";
    for (const strategy::Choice& choice : choices)
        out << QStringLiteral("%1  %2\n").arg(choice.expectedTotal, 8, 'f', 2).arg(choiceText(choice));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmo-coach"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version::Text));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(Description));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("par or advise"),
                                 QStringLiteral("par|advise"));
    cli::addAdviseOptions(parser);
    parser.process(app);

    QTextStream out(stdout);
    try {
        const QStringList commands = parser.positionalArguments();
        if (commands.size() != 1)
            throw cli::BadInput{QStringLiteral("give one command, par or advise; see --help")};
        if (commands.front() == QLatin1String("par")) {
            if (cli::hasAdviseOptions(parser))
                throw cli::BadInput{QStringLiteral("par takes no options")};
            return runPar(out);
        }
        if (commands.front() == QLatin1String("advise"))
            return runAdvise(parser, out);
        throw cli::BadInput{QStringLiteral("no command is named \"%1\"; the commands are par and advise")
                                  .arg(commands.front())};
    } catch (const cli::BadInput& bad) {
        QTextStream(stderr) << "velmo-coach: " << bad.message << '\n';
        return 1;
    }
}
