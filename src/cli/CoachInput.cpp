/*
 * Turns the text of the command-line options into a strategy::Position and a strategy::Action,
 * throwing BadInput with a message for the user at the first value that does not hold.
 * readPosition goes first: it reads the fixed boxes, checks both totals against them, then takes
 * the dice and the rolls left. readChoice needs that finished position, because whether a keep or
 * a box is possible depends on its dice, rolls left and fixed boxes. The option names are shared
 * constants, so registering an option and looking it up use the same string.
 */
#include "CoachInput.h"

#include "core/game/Sheet.h"
#include "core/strategy/Keeps.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace cli {
namespace {

const QString Fixed = QStringLiteral("fixed");
const QString NumberTotal = QStringLiteral("number-total");
const QString VelmoTotal = QStringLiteral("velmo-total");
const QString DiceOption = QStringLiteral("dice");
const QString RollsLeft = QStringLiteral("rolls-left");
const QString ChoiceOption = QStringLiteral("choice");
// Copies the strings above, so it has to stay below them: objects at this level are initialised in
// the order they are written. "json" is left out because it shapes the output and describes no
// position.
const std::array AdviseOptions = {Fixed, NumberTotal, VelmoTotal, DiceOption, RollsLeft};
const QString ChoiceUsage = QStringLiteral("--choice takes \"keep\" and the faces to keep, as \"keep 6,6,6\" or "
                                           "\"keep nothing\", or a box by its name on the sheet, as \"Sixes\"");

// Gives fallback when the option is absent. toInt reports failure for empty text, for anything but
// a whole number and for values beyond int, but it accepts a minus sign, so callers check the
// range themselves.
int readWholeNumber(const QCommandLineParser& parser, const QString& option, int fallback)
{
    if (!parser.isSet(option))
        return fallback;
    bool ok = false;
    const int value = parser.value(option).trimmed().toInt(&ok);
    if (!ok)
        throw BadInput{QStringLiteral("--%1 takes a whole number, not \"%2\"").arg(option, parser.value(option))};
    return value;
}

// An absent or blank list means that no box is fixed, as at the start of a game.
strategy::BoxMask readFixedBoxes(const QCommandLineParser& parser)
{
    strategy::BoxMask fixed = strategy::NoBoxes;
    const QString list = parser.value(Fixed).trimmed();
    if (list.isEmpty())
        return fixed;
    // Splits at commas alone, since box names such as "Full House" contain spaces.
    for (const QString& part : list.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        const std::optional<int> box = game::boxNamed(name.toStdString());
        if (!box)
            throw BadInput{QStringLiteral("--fixed: no box is named \"%1\"; the names are those of the sheet, "
                                          "see --help")
                               .arg(name)};
        // Setting the same bit twice would leave the mask unchanged, so a repeated name has to be
        // caught before the bit is added.
        if (strategy::isFixed(fixed, *box))
            throw BadInput{QStringLiteral("--fixed: \"%1\" is listed twice").arg(name)};
        fixed = static_cast<strategy::BoxMask>(fixed | strategy::boxBit(*box));
    }
    if (fixed == strategy::AllBoxes)
        throw BadInput{QStringLiteral("--fixed: every box is fixed, so the game is over")};
    return fixed;
}

// The order of the faces matters: the first goes to slot 1, and the slots to throw are later
// worked out from these places.
rules::Dice readDice(const QCommandLineParser& parser, const QString& command)
{
    if (!parser.isSet(DiceOption))
        throw BadInput{QStringLiteral("%1 needs --dice").arg(command)};
    const QStringList faces = parser.value(DiceOption).split(QLatin1Char(','));
    const QString usage = QStringLiteral("--dice takes five faces from 1 to 6 (1 is the star), separated by "
                                         "commas, as 6,6,1,3,6");
    // The count is checked first, so that faces[slot - 1] below stays within the list. split keeps
    // empty parts, so "6,6,1,3," counts as five and is refused when its empty last part fails to
    // convert.
    if (faces.size() != rules::DiceCount)
        throw BadInput{usage};
    rules::Dice dice;
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        bool ok = false;
        dice[slot] = faces[slot - 1].trimmed().toInt(&ok);
        if (!ok || dice[slot] < 1 || dice[slot] > rules::FaceKinds)
            throw BadInput{usage};
    }
    return dice;
}

// The most the fixed Velmo boxes can hold together: each its highest score.
int highestVelmoTotal(strategy::BoxMask fixed)
{
    // Returns 0 when no Velmo box is fixed, which readPosition uses to recognise that case. The
    // sum is just an upper bound: the check built on it does not ask whether the boxes' scores can
    // add up to the exact total.
    const strategy::Keeps& keeps = strategy::Keeps::instance();
    int total = 0;
    for (int box = 0; box < strategy::BoxCount; ++box) {
        if (game::inNumberSection(box) || !strategy::isFixed(fixed, box))
            continue;
        int highest = 0;
        // Tries each roll the table lists and keeps the best score it gives in this box. Boxes are
        // treated apart, as each was filled in a turn of its own.
        for (int roll = strategy::Keeps::FirstRoll; roll < strategy::Keeps::Count; ++roll)
            highest = std::max(highest, keeps.score(roll, box));
        total += highest;
    }
    return total;
}

// Collects the faces as counts, so their order does not matter: "6,6,6" gives kept[6] = 3.
// "nothing" skips the parsing and relies on a fresh FaceCounts holding zero of each face.
strategy::Action readKeep(const QString& faces, const strategy::Position& position)
{
    rules::FaceCounts kept;
    if (faces != QLatin1String("nothing")) {
        // Accepts commas and spaces in any mix, and a trailing comma adds no part. Text made of
        // commas alone leaves no parts and gets the usage message.
        const QStringList parts = faces.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            throw BadInput{ChoiceUsage};
        for (const QString& part : parts) {
            bool ok = false;
            const int face = part.toInt(&ok);
            if (!ok || face < 1 || face > rules::FaceKinds)
                throw BadInput{QStringLiteral("--choice: \"%1\" is no face; faces are 1 to 6, 1 being the star")
                                   .arg(part)};
            ++kept[face];
        }
    }
    if (position.rollsLeft == 0)
        throw BadInput{QStringLiteral("--choice: no roll is left to throw dice with, so a box must be scored")};
    const rules::FaceCounts shown = rules::countFaces(position.dice);
    // With dice 6,1,6,3,6, keeping four sixes stops here, as the dice show 3 of face 6, not 4.
    for (int face = 1; face <= rules::FaceKinds; ++face)
        if (kept[face] > shown[face])
            throw BadInput{QStringLiteral("--choice: the dice show %1 of face %2, not %3")
                               .arg(shown[face])
                               .arg(face)
                               .arg(kept[face])};
    // No count exceeds what the dice show by now, so equality means that all five are kept.
    if (kept == shown)
        throw BadInput{QStringLiteral("--choice: keeping all five dice throws none; keep fewer or score a box")};
    // Keeping 6,6,6 of 6,1,6,3,6 throws slots 2 and 4. The closing 0 merely fills the box, which
    // has no meaning for a rethrow.
    return {strategy::ActionKind::Rethrow, strategy::slotsToThrow(position.dice, kept), 0};
}

} // namespace

void addAdviseOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {Fixed, QStringLiteral("The boxes already fixed, by their names on the sheet, separated by commas."),
         QStringLiteral("LIST")},
        {NumberTotal, QStringLiteral("The raw total of the fixed Number boxes, bonus not counted (default 0)."),
         QStringLiteral("N")},
        {VelmoTotal, QStringLiteral("The total of the fixed Velmo boxes (default 0)."), QStringLiteral("V")},
        {DiceOption, QStringLiteral("The five faces as they lie, slot 1 first; 1 is the star."),
         QStringLiteral("D1,D2,D3,D4,D5")},
        {RollsLeft, QStringLiteral("Rolls still allowed this turn: 2 after the first roll, 1 after the second, "
                                   "0 after the third."),
         QStringLiteral("R")},
        {QStringLiteral("json"), QStringLiteral("Print the choices as JSON.")},
    });
}

// Ignores --json, so that commands which take no position can refuse these options and still print
// JSON.
bool hasPositionOptions(const QCommandLineParser& parser)
{
    return std::any_of(AdviseOptions.begin(), AdviseOptions.end(),
                       [&](const QString& option) { return parser.isSet(option); });
}

bool hasAdviseOptions(const QCommandLineParser& parser)
{
    return parser.isSet(QStringLiteral("json")) || hasPositionOptions(parser);
}

void addExplainOption(QCommandLineParser& parser)
{
    parser.addOption({ChoiceOption,
                      QStringLiteral("explain: the choice to explain, \"keep\" and the faces to keep (\"keep 6,6,6\", "
                                     "\"keep nothing\") or a box by its name on the sheet."),
                      QStringLiteral("CHOICE")});
}

bool hasExplainOption(const QCommandLineParser& parser)
{
    return parser.isSet(ChoiceOption);
}

strategy::Action readChoice(const QCommandLineParser& parser, const strategy::Position& position)
{
    if (!parser.isSet(ChoiceOption))
        throw BadInput{QStringLiteral("explain needs --choice")};
    // Trims the ends and reduces runs of blanks to one space, so "keep   6,6" still matches the
    // prefix below and a box name may be typed with extra spaces.
    const QString choice = parser.value(ChoiceOption).simplified();
    const QString keep = QStringLiteral("keep");
    // The space is part of the test: a bare "keep" is looked up as a box name instead and ends in
    // the usage message.
    if (choice.startsWith(keep + QLatin1Char(' ')))
        return readKeep(choice.mid(keep.size()).trimmed(), position);
    const std::optional<int> box = game::boxNamed(choice.toStdString());
    if (!box)
        throw BadInput{QStringLiteral("%1, not \"%2\"").arg(ChoiceUsage, choice)};
    if (strategy::isFixed(position.fixed, *box))
        throw BadInput{QStringLiteral("--choice: \"%1\" is fixed already").arg(choice)};
    return {strategy::ActionKind::Fix, {}, *box};
}

// The fixed boxes must be read before the totals, because they decide which totals are possible.
strategy::Position readPosition(const QCommandLineParser& parser, const QString& command)
{
    strategy::Position position;
    position.fixed = readFixedBoxes(parser);

    position.numberTotal = readWholeNumber(parser, NumberTotal, 0);
    // With Sixes as the one fixed Number box, 24 is possible as four sixes, while 25 is not a
    // multiple of 6 and is refused.
    if (!strategy::canReachNumberTotal(position.fixed, position.numberTotal))
        throw BadInput{QStringLiteral("--number-total: the fixed Number boxes cannot add up to %1 (each holds "
                                      "its face times 0 to 5 dice)")
                           .arg(position.numberTotal)};

    position.velmoTotal = readWholeNumber(parser, VelmoTotal, 0);
    const int highest = highestVelmoTotal(position.fixed);
    if (highest == 0 && position.velmoTotal != 0)
        throw BadInput{QStringLiteral("--velmo-total: no Velmo box is fixed, so the total is 0")};
    if (position.velmoTotal < 0 || position.velmoTotal > highest)
        throw BadInput{QStringLiteral("--velmo-total: the fixed Velmo boxes hold from 0 to %1 together, not %2")
                           .arg(highest)
                           .arg(position.velmoTotal)};

    position.dice = readDice(parser, command);

    // Demanded explicitly, because the fallback of 0 below would otherwise pass silently for a
    // position after the third roll.
    if (!parser.isSet(RollsLeft))
        throw BadInput{QStringLiteral("%1 needs --rolls-left").arg(command)};
    position.rollsLeft = readWholeNumber(parser, RollsLeft, 0);
    // The upper bound is exclusive: a position comes after at least one roll, so a full turn's
    // rolls can no longer be left.
    if (position.rollsLeft < 0 || position.rollsLeft >= rules::RollsPerTurn)
        throw BadInput{QStringLiteral("--rolls-left must be 0, 1 or 2")};
    return position;
}

} // namespace cli
