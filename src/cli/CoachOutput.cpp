/*
 * Turns choices and positions into one line of text or a JSON object for the commands of
 * velmo-coach. Both forms draw on the same helpers, which walk the kept faces, the thrown slots
 * and the fixed boxes in ascending order, so text and JSON list them alike. A choice takes one of
 * two shapes by its action kind: scoring a box, or keeping dice and throwing the rest. The
 * functions share no state and can be called in any order.
 */
#include "CoachOutput.h"

#include <QJsonArray>
#include <QStringList>

#include <cmath>

namespace cli {
namespace {

// The counts are indexed by the face itself, from 1, so index 0 is not read. One 1 and three 6s
// give "1 6 6 6", whatever slots the dice lie in.
QStringList facesOf(const rules::FaceCounts& kept)
{
    QStringList faces;
    for (int face = 1; face <= rules::FaceKinds; ++face)
        for (int i = 0; i < kept[face]; ++i)
            faces << QString::number(face);
    return faces;
}

QJsonArray facesJson(const rules::FaceCounts& kept)
{
    QJsonArray faces;
    for (int face = 1; face <= rules::FaceKinds; ++face)
        for (int i = 0; i < kept[face]; ++i)
            faces.append(face);
    return faces;
}

// Slots count from 1 here as they do for the user, so the index goes out unchanged.
QJsonArray thrownSlots(const strategy::Action& action)
{
    QJsonArray thrown;
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        if (action.rethrow[slot])
            thrown.append(slot);
    return thrown;
}

// Names come in box order, not in the order the boxes were filled.
QStringList fixedBoxes(strategy::BoxMask fixed)
{
    QStringList names;
    for (int box = 0; box < strategy::BoxCount; ++box)
        if (strategy::isFixed(fixed, box))
            names << QLatin1String(game::boxName(box));
    return names;
}

} // namespace

QString choiceText(const strategy::Choice& choice)
{
    if (choice.action.kind == strategy::ActionKind::Fix)
        return QStringLiteral("score %1 (%2)").arg(QLatin1String(game::boxName(choice.action.box))).arg(choice.score);
    const QStringList kept = facesOf(choice.kept);
    QStringList thrown;
    for (const auto slot : thrownSlots(choice.action))
        thrown << QString::number(slot.toInt());
    // Both texts go into one arg call, which replaces the markers in a single pass and does not
    // search the inserted text again.
    return QStringLiteral("keep %1, throw slots %2")
        .arg(kept.isEmpty() ? QStringLiteral("nothing") : kept.join(QLatin1Char(' ')), thrown.join(QLatin1Char(' ')));
}

QString positionText(const strategy::Position& position)
{
    QStringList dice;
    for (const int face : position.dice)
        dice << QString::number(face);
    const QStringList fixed = fixedBoxes(position.fixed);
    // Only exactly one roll drops the plural, so 0 gives "0 rolls left".
    return QStringLiteral("dice %1, %2 roll%3 left; fixed: %4; Number %5, Velmo %6")
        .arg(dice.join(QLatin1Char(' ')))
        .arg(position.rollsLeft)
        .arg(position.rollsLeft == 1 ? QString() : QStringLiteral("s"))
        .arg(fixed.isEmpty() ? QStringLiteral("none") : fixed.join(QStringLiteral(", ")))
        .arg(position.numberTotal)
        .arg(position.velmoTotal);
}

double rounded(double value)
{
    // For example 123.456789 becomes 1234567.89, rounds to 1234568 and returns as 123.4568.
    return std::round(value * 1e4) / 1e4;
}

QJsonObject choiceJson(const strategy::Choice& choice)
{
    QJsonObject json{{QStringLiteral("expectedTotal"), rounded(choice.expectedTotal)}};
    // Readers must look at "action" first: "box" and "score" exist only for a score, "keep" and
    // "throw" only for a keep.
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
    QJsonArray dice;
    for (const int face : position.dice)
        dice.append(face);
    return {{QStringLiteral("fixed"), QJsonArray::fromStringList(fixedBoxes(position.fixed))},
            {QStringLiteral("numberTotal"), position.numberTotal},
            {QStringLiteral("velmoTotal"), position.velmoTotal},
            {QStringLiteral("dice"), dice},
            {QStringLiteral("rollsLeft"), position.rollsLeft}};
}

} // namespace cli
