/*
 * Writes a played game as JSON and reads it back, refusing a record that contradicts the rules of
 * the game or itself. Reading goes from the record down to turns, rolls, dice and slots, and stops
 * at the first problem, which is thrown without a file name and gets one at the outermost call.
 * What follows from the turns, such as scores, the final total and the finished mark, is worked
 * out again and compared with what is written. A stored review is then checked for figures that
 * fit each other and the game.
 */
#include "core/coach/GameRecord.h"

#include "core/game/GameState.h"
#include "core/game/Sheet.h"
#include "core/strategy/Boxes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <limits>

namespace coach {

namespace {

constexpr QLatin1StringView FormatName{"velmo-dice game record"};

// A bound on the par, the luck and the cost of a game, in points: no total
// reaches 1,000, a game makes at most 45 decisions, and no decision moves
// the expected total by more than a total.
constexpr double LargestFigure = 45 * 1000.0;
// How near par + luck - cost comes to the final total: the review adds the
// same steps twice, so only rounding parts them.
constexpr double IdentityTolerance = 0.01;

// A problem found in a record; RecordError adds the file.
struct Damage
{
    QString problem;
};

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// Lists the numbers of the chosen slots, not a flag for each: slots 2 and 5 give [2,5].
QJsonArray slotsJson(const rules::SlotSet& chosen)
{
    QJsonArray json;
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        if (chosen[slot])
            json.append(slot);
    return json;
}

// A face's place in the list tells its slot, so the order matters to diceOf.
QJsonArray diceJson(const rules::Dice& dice)
{
    QJsonArray json;
    for (const int face : dice)
        json.append(face);
    return json;
}

QJsonObject leaksJson(const Leaks& leaks)
{
    QJsonObject json;
    for (const auto& split : splitsOf(leaks)) {
        QJsonObject figures;
        for (std::size_t part = 0; part < split.parts.size(); ++part)
            figures.insert(key(split.partName(part)), split.parts[part]);
        json.insert(key(split.name), figures);
    }
    return json;
}

QJsonObject summaryJson(const ReviewSummary& summary)
{
    QJsonObject classes;
    // Counts are kept by the value of the class but written under its name, so a reader does not
    // depend on the order of the bands.
    for (const ClassBand& band : ClassBands)
        classes.insert(key(band.name), summary.classCounts[static_cast<std::size_t>(band.decisionClass)]);
    return {{key("parAtStart"), summary.parAtStart},
            {key("luck"), summary.luck},
            {key("cost"), summary.cost},
            {key("accuracy"), summary.accuracy},
            {key("classes"), classes},
            {key("unforced"), summary.unforced},
            {key("leaks"), leaksJson(summary.leaks)}};
}

// Where in a record a part lies, put in words only for a message: a
// history reads thousands of records.
struct Where
{
    int turn{};  // 0: the record itself
    int roll{};  // 0: the turn itself

    QString text() const
    {
        if (turn == 0)
            return QStringLiteral("the record");
        return roll == 0 ? QStringLiteral("turn %1").arg(turn) : QStringLiteral("turn %1, roll %2").arg(turn).arg(roll);
    }
};

// Readers of the parts of a record, each throwing Damage with what is wrong.

QJsonValue member(const QJsonObject& object, const char* name, const Where& where)
{
    // Undefined means that the member is missing. One that is there but null passes, and is left
    // to the caller to judge.
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined())
        throw Damage{QStringLiteral("%1 has no \"%2\"").arg(where.text(), key(name))};
    return value;
}

int integer(const QJsonValue& value, const char* what, const Where& where)
{
    // The fallback of -1 is itself a whole number, so the test of isDouble below is still needed
    // to refuse a text or a list. A 3.0 passes as 3, while 3.5 and 2147483648 are refused.
    const double number = value.toDouble(-1);
    // Compared before the cast: a double beyond int does not convert.
    const bool whole = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
                       && number == std::trunc(number);
    if (!value.isDouble() || !whole)
        throw Damage{QStringLiteral("%1 of %2 is not a whole number").arg(key(what), where.text())};
    return static_cast<int>(number);
}

double number(const QJsonObject& object, const char* name, const Where& where)
{
    const QJsonValue value = member(object, name, where);
    if (!value.isDouble())
        throw Damage{QStringLiteral("\"%1\" of %2 is not a number").arg(key(name), where.text())};
    return value.toDouble();
}

QJsonArray array(const QJsonObject& object, const char* name, const Where& where)
{
    const QJsonValue value = member(object, name, where);
    if (!value.isArray())
        throw Damage{QStringLiteral("\"%1\" of %2 is not a list").arg(key(name), where.text())};
    return value.toArray();
}

QDateTime dateTime(const QJsonObject& object, const char* name)
{
    const QDateTime time = QDateTime::fromString(member(object, name, {}).toString(), Qt::ISODate);
    if (!time.isValid())
        throw Damage{QStringLiteral("\"%1\" is not a date and time").arg(key(name))};
    return time;
}

rules::Dice diceOf(const QJsonArray& json, const Where& where)
{
    // The loop below looks at five places only, so a sixth die would go unnoticed without this.
    // Slots count from 1 and the list from 0: slot 1 is json[0].
    if (json.size() != rules::DiceCount)
        throw Damage{QStringLiteral("%1 has %2 dice, not 5").arg(where.text()).arg(json.size())};
    rules::Dice dice;
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        dice[slot] = integer(json[slot - 1], "a die", where);
        if (dice[slot] < 1 || dice[slot] > rules::FaceKinds)
            throw Damage{QStringLiteral("%1 shows a face of %2, not 1 to 6").arg(where.text()).arg(dice[slot])};
    }
    return dice;
}

rules::SlotSet slotsOf(const QJsonArray& json, const Where& where)
{
    rules::SlotSet chosen;
    for (const QJsonValue& value : json) {
        const int slot = integer(value, "a slot", where);
        // The range is tested first, because chosen may be indexed only by a real slot. An empty
        // list passes here; rollOf refuses it.
        if (!game::isSlot(slot) || chosen[slot])
            throw Damage{QStringLiteral("%1 throws slot %2 twice or out of 1 to 5").arg(where.text()).arg(slot)};
        chosen[slot] = true;
    }
    return chosen;
}

// Previous is the roll before in the same turn, or null for the turn's first, which has to throw
// all the dice. A later roll must throw at least one.
game::PlayedRoll rollOf(const QJsonValue& json, const game::PlayedRoll* previous, const Where& where)
{
    const QJsonObject object = json.toObject();
    game::PlayedRoll roll{slotsOf(array(object, "thrown", where), where), diceOf(array(object, "dice", where), where)};
    const bool allThrown = std::ranges::all_of(roll.thrown, std::identity{});
    if (!previous && !allThrown)
        throw Damage{QStringLiteral("%1 does not throw all five dice").arg(where.text())};
    if (previous && std::ranges::none_of(roll.thrown, std::identity{}))
        throw Damage{QStringLiteral("%1 throws no die").arg(where.text())};
    // Dice left lying must show what they showed. After 6 6 2 3 1, a roll that throws slots 3, 4
    // and 5 has to keep a 6 in slots 1 and 2.
    for (int slot = 1; previous && slot <= rules::DiceCount; ++slot)
        if (!roll.thrown[slot] && roll.faces[slot] != previous->faces[slot])
            throw Damage{QStringLiteral("%1 changes die %2, which it did not throw").arg(where.text()).arg(slot)};
    return roll;
}

// Fixed holds the boxes of the turns read so far, and this turn's box is added to it. The turns
// must therefore be read in order with the same mask, or a box used twice would not be found.
game::PlayedTurn turnOf(const QJsonValue& json, strategy::BoxMask& fixed, int number)
{
    const Where where{number, 0};
    const QJsonObject object = json.toObject();
    const QJsonArray rolls = array(object, "rolls", where);
    if (rolls.isEmpty() || rolls.size() > rules::RollsPerTurn)
        throw Damage{QStringLiteral("%1 has %2 rolls, not 1 to 3").arg(where.text()).arg(rolls.size())};
    game::PlayedTurn turn;
    // The pointer to the last roll is used up before push_back runs, which may move the rolls in
    // memory.
    for (const QJsonValue& roll : rolls)
        turn.rolls.push_back(rollOf(roll, turn.rolls.empty() ? nullptr : &turn.rolls.back(),
                                    {number, static_cast<int>(turn.rolls.size()) + 1}));

    const QString name = member(object, "box", where).toString();
    const std::optional<int> box = game::boxNamed(name.toStdString());
    if (!box)
        throw Damage{QStringLiteral("%1 fixes \"%2\", which is no box").arg(where.text(), name)};
    turn.box = *box;
    if (strategy::isFixed(fixed, turn.box))
        throw Damage{QStringLiteral("%1 fixes %2, fixed before").arg(where.text(), name)};
    fixed |= strategy::boxBit(turn.box);
    turn.score = integer(member(object, "score", where), "the score", where);
    // The last roll is the one that scores. The score is worked out from its dice, so the written
    // one serves only as a check.
    const int rulesScore = game::potentialOf(rules::evaluateHand(turn.rolls.back().faces), turn.box);
    if (turn.score != rulesScore)
        throw Damage{QStringLiteral("%1 scores %2 in %3, where the dice score %4")
                         .arg(where.text()).arg(turn.score).arg(name).arg(rulesScore)};
    return turn;
}

Leaks leaksOf(const QJsonObject& json, const Where& where)
{
    Leaks leaks;
    // The splits refer to the parts inside leaks, so writing through them fills the value
    // returned. Walking the same splits as leaksJson keeps the names of both sides alike.
    for (const auto& split : splitsOf(leaks)) {
        const QJsonObject figures = member(json, split.name, where).toObject();
        for (std::size_t part = 0; part < split.parts.size(); ++part)
            split.parts[part] = number(figures, split.partName(part), where);
    }
    return leaks;
}

// A review the program's earlier versions wrote, without the measures of
// skill, is no review of this one's: the game is valued again when it is read.
std::optional<ReviewSummary> summaryOf(const QJsonObject& json)
{
    const Where where;
    if (!json.contains(QLatin1String("unforced")))
        return std::nullopt;
    // A review that has the newer measures must have all its members: one missing from here on is
    // damage, not a reason to value the game again.
    ReviewSummary summary{number(json, "parAtStart", where), number(json, "luck", where), number(json, "cost", where),
                          number(json, "accuracy", where), {}, integer(member(json, "unforced", where), "unforced", where),
                          leaksOf(member(json, "leaks", where).toObject(), where)};
    const QJsonObject classes = member(json, "classes", where).toObject();
    for (const ClassBand& band : ClassBands)
        summary.classCounts[static_cast<std::size_t>(band.decisionClass)] =
            integer(member(classes, band.name, where), band.name, where);
    return summary;
}

// Every roll ends in one decision, to throw again or to fix a box, so turns of 3, 1 and 2 rolls
// made 6 decisions.
std::size_t decisionCount(const GameRecord& record)
{
    std::size_t decisions = 0;
    for (const game::PlayedTurn& turn : record.turns)
        decisions += turn.rolls.size();
    return decisions;
}

GameRecord recordOf(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (document.isNull())
        throw Damage{QStringLiteral("not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset)};
    // JSON that holds a list at the top gives an empty object here, and is then refused for its
    // format.
    const QJsonObject object = document.object();
    if (object.value(QLatin1String("format")).toString() != FormatName)
        throw Damage{QStringLiteral("not a game record")};
    const Where record{};
    // Read before the other members, so that a record of another version is refused as such and
    // not for a member it lacks.
    const int version = integer(member(object, "version", record), "the version", record);
    if (version != GameRecord::FormatVersion)
        throw Damage{QStringLiteral("version %1, where this program reads version %2")
                         .arg(version).arg(GameRecord::FormatVersion)};

    GameRecord read;
    read.started = dateTime(object, "started");
    read.ended = dateTime(object, "ended");
    const QJsonArray turns = array(object, "turns", record);
    // Tested before the turns are read, so that the message tells the count. Otherwise the
    // sixteenth turn would be reported for a box fixed before.
    if (turns.size() > game::SheetBoxCount)
        throw Damage{QStringLiteral("%1 turns, more than 15").arg(turns.size())};
    strategy::BoxMask fixed = strategy::NoBoxes;
    for (const QJsonValue& turn : turns)
        read.turns.push_back(turnOf(turn, fixed, static_cast<int>(read.turns.size()) + 1));

    // Fewer turns than boxes is no damage in itself: an unfinished game is a valid record, as long
    // as it is marked so. The message names the mark that was found, the opposite of what the
    // turns say.
    if (member(object, "finished", record).toBool() != read.finished())
        throw Damage{QStringLiteral("marked %1 with %2 turns")
                         .arg(read.finished() ? key("unfinished") : key("finished")).arg(read.turns.size())};
    const int total = integer(member(object, "finalTotal", record), "the final total", record);
    if (total != read.total())
        throw Damage{QStringLiteral("a final total of %1, where its boxes add up to %2").arg(total).arg(read.total())};
    // This member may be missing, and the record then keeps its default. When it is there it has
    // to be a true or false.
    if (const QJsonValue hidden = object.value(QLatin1String("adviceHidden")); !hidden.isUndefined()) {
        if (!hidden.isBool())
            throw Damage{QStringLiteral("\"adviceHidden\" of the record is neither true nor false")};
        read.adviceHidden = hidden.toBool();
    }
    // A record without a review is complete. A review that is there and fails its check makes the
    // whole record damaged, though its turns were read without a problem.
    if (const QJsonValue review = object.value(QLatin1String("review")); !review.isUndefined()) {
        read.summary = summaryOf(review.toObject());
        if (const std::optional<QString> problem =
                read.summary ? summaryProblem(*read.summary, read.finished(), read.total(), decisionCount(read))
                             : std::nullopt)
            throw Damage{*problem};
    }
    return read;
}

} // namespace

// Returns the first problem found, or nothing when the figures hold together. A caller that does
// not know how many decisions the game made passes none, and the comparison with the class counts
// is left out.
std::optional<QString> summaryProblem(const ReviewSummary& summary, bool finished, int finalTotal,
                                      std::optional<std::size_t> decisions)
{
    const struct
    {
        const char* name;
        double value;
        double least;
        double most;
    } figures[] = {
        {"parAtStart", summary.parAtStart, 0, LargestFigure},
        {"luck", summary.luck, -LargestFigure, LargestFigure},
        {"cost", summary.cost, 0, LargestFigure},
        {"accuracy", summary.accuracy, 0, 100},
    };
    // The finite test is needed beside the bounds: a NaN is neither below the least nor above the
    // most, and would pass both.
    for (const auto& figure : figures)
        if (!std::isfinite(figure.value) || figure.value < figure.least || figure.value > figure.most)
            return QStringLiteral("the review's \"%1\" is %2, which no game can have")
                .arg(key(figure.name))
                .arg(figure.value);
    std::size_t counted = 0;
    for (const ClassBand& band : ClassBands) {
        const int count = summary.classCounts[static_cast<std::size_t>(band.decisionClass)];
        // Refused before the cast below, which would turn -1 into a huge count.
        if (count < 0)
            return QStringLiteral("the review counts %1 of class \"%2\"").arg(count).arg(key(band.name));
        counted += static_cast<std::size_t>(count);
    }
    if (decisions && counted != *decisions)
        return QStringLiteral("the review's classes count %1 decisions, where the game made %2")
            .arg(counted)
            .arg(*decisions);
    // The unforced decisions are some of those counted, so there cannot be more of them.
    if (summary.unforced < 0 || static_cast<std::size_t>(summary.unforced) > counted)
        return QStringLiteral("the review counts %1 unforced decisions of %2").arg(summary.unforced).arg(counted);
    // Each split divides the whole cost in its own way, so each must add up to it alone. For a
    // cost of 12.40, parts of 7.10 and 5.30 fit, while 7.10 and 5.00 miss it by 0.30. A part may
    // lie a little below zero, within the tolerance, for the sake of rounding.
    for (const auto& split : splitsOf(summary.leaks)) {
        const double sum = std::accumulate(split.parts.begin(), split.parts.end(), 0.0);
        const bool sound = std::ranges::all_of(split.parts, [](double figure) {
            return std::isfinite(figure) && figure >= -IdentityTolerance && figure <= LargestFigure;
        });
        if (!sound || std::abs(sum - summary.cost) > IdentityTolerance)
            return QStringLiteral("the review's \"%1\" does not add up to its cost").arg(key(split.name));
    }
    // A par of 240.50 with a luck of 18.25 and a cost of 6.75 comes to 252.00, which fits a final
    // total of 252. The sum is compared only for a finished game, since the total of an unfinished
    // one lacks the boxes still open.
    const double worth = summary.parAtStart + summary.luck - summary.cost;
    if (finished && std::abs(worth - finalTotal) > IdentityTolerance)
        return QStringLiteral("the review's par + luck - cost is %1, where the final total is %2")
            .arg(worth, 0, 'f', 2)
            .arg(finalTotal);
    return std::nullopt;
}

// Each turn fixes one box, so a turn for every box of the sheet means a full sheet.
bool GameRecord::finished() const
{
    return turns.size() == static_cast<std::size_t>(game::SheetBoxCount);
}

int GameRecord::total() const
{
    return game::totalOf(turns);
}

// The base class is built before the members, so its text is put together while file and problem
// still hold their words; only then are they moved.
RecordError::RecordError(QString file, QString problem)
    : std::runtime_error(QStringLiteral("%1: %2").arg(file, problem).toStdString())
    , m_file{std::move(file)}
    , m_problem{std::move(problem)}
{}

QString RecordError::message() const
{
    return QStringLiteral("%1: %2").arg(m_file, m_problem);
}

// The finished mark and the final total are worked out from the turns and written too, so that
// recordOf can hold them against the turns. The review is left out when there is none, which the
// reader takes as no review.
QByteArray toJson(const GameRecord& record)
{
    QJsonArray turns;
    for (const game::PlayedTurn& turn : record.turns) {
        QJsonArray rolls;
        for (const game::PlayedRoll& roll : turn.rolls)
            rolls.append(QJsonObject{{key("thrown"), slotsJson(roll.thrown)}, {key("dice"), diceJson(roll.faces)}});
        turns.append(QJsonObject{{key("rolls"), rolls},
                                 {key("box"), QLatin1String(game::boxName(turn.box))},
                                 {key("score"), turn.score}});
    }
    QJsonObject json{{key("format"), QString(FormatName)},
                     {key("version"), GameRecord::FormatVersion},
                     {key("started"), record.started.toString(Qt::ISODate)},
                     {key("ended"), record.ended.toString(Qt::ISODate)},
                     {key("finished"), record.finished()},
                     {key("finalTotal"), record.total()},
                     {key("adviceHidden"), record.adviceHidden},
                     {key("turns"), turns}};
    if (record.summary)
        json.insert(key("review"), summaryJson(*record.summary));
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

GameRecord fromJson(const QByteArray& json, const QString& file)
{
    // Only Damage is translated. Any other exception, such as one for lack of memory, passes
    // through unchanged and is not reported as a damaged record.
    try {
        return recordOf(json);
    } catch (const Damage& damage) {
        throw RecordError{file, damage.problem};
    }
}

} // namespace coach
