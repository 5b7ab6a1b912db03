/*
 * Formats choices, positions and explanations, once as text for reading and once as JSON. Small
 * helpers turn face counts, thrown slots and box masks into lists, and the public functions
 * assemble their results from these. The explanation forms build on the forms for a single choice
 * and a position, so a change to choiceText, choiceJson or positionJson shows up there too. Text
 * prints points with two decimals, while the JSON passes its computed values through rounded.
 */
#include "CoachOutput.h"

#include <QJsonArray>
#include <QStringList>

#include <cmath>

namespace cli {
namespace {

// Writes the counts out as single faces in ascending order, whatever their order on the table: one
// 1 and three 6s become 1 6 6 6. Keeping nothing gives an empty list, which choiceText has to put
// into words.
QStringList facesOf(const rules::FaceCounts& kept)
{
    QStringList faces;
    for (int face = 1; face <= rules::FaceKinds; ++face)
        for (int i = 0; i < kept[face]; ++i)
            faces << QString::number(face);
    return faces;
}

// Holds numbers where facesOf holds strings, so that JSON readers get 6 and not "6".
QJsonArray facesJson(const rules::FaceCounts& kept)
{
    QJsonArray faces;
    for (int face = 1; face <= rules::FaceKinds; ++face)
        for (int i = 0; i < kept[face]; ++i)
            faces.append(face);
    return faces;
}

// Lists the slots marked for throwing by their numbers from 1, so slot 2 is the second die from
// the left and not an index from 0.
QJsonArray thrownSlots(const strategy::Action& action)
{
    QJsonArray thrown;
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        if (action.rethrow[slot])
            thrown.append(slot);
    return thrown;
}

// The names come in the order of the box numbers, not in the order the user typed them.
QStringList fixedBoxes(strategy::BoxMask fixed)
{
    QStringList names;
    for (int box = 0; box < strategy::BoxCount; ++box)
        if (strategy::isFixed(fixed, box))
            names << QLatin1String(game::boxName(box));
    return names;
}

// One row of the table of an explanation: a caption and a figure for each choice.
QString explanationRow(const QString& caption, const QString& chosen, const QString& best)
{
    // A negative width aligns left. The longest box name, "Full House Same Color", has 21
    // characters and fits the 22 columns; a longer caption would not be cut but would push its
    // figures to the right.
    return QStringLiteral("%1%2%3\n").arg(caption, -22).arg(chosen, 10).arg(best, 10);
}

QString pointsText(double points)
{
    return QString::number(points, 'f', 2);
}

// Takes a chance as a fraction of 1: 0.375 becomes 37.5%. The last percent sign of the pattern has
// no digit after it and is printed as it stands.
QString chanceText(double chance)
{
    return QStringLiteral("%1%").arg(chance * 100, 0, 'f', 1);
}

// Extends the choiceJson object instead of nesting it, so the keys added here must not clash with
// the ones it sets.
QJsonObject explainedChoiceJson(const strategy::Position& position, const coach::ExplainedChoice& explained)
{
    QJsonObject json = choiceJson(explained.choice);
    QJsonObject boxes;
    // Open means open before the choice, so a box that the choice itself scores still has its
    // entry. QJsonObject sorts its keys, so the boxes do not come out in sheet order.
    for (int box = 0; box < strategy::BoxCount; ++box)
        if (!strategy::isFixed(position.fixed, box))
            boxes.insert(QLatin1String(game::boxName(box)), rounded(explained.breakdown.boxes[box]));
    QJsonObject chances;
    for (int band = 0; band < rules::BonusBandCount; ++band)
        chances.insert(coach::bandName(band), rounded(explained.breakdown.bandChances[band]));
    json.insert(QStringLiteral("boxes"), boxes);
    json.insert(QStringLiteral("bonus"), rounded(explained.breakdown.bonus()));
    json.insert(QStringLiteral("bonusChances"), chances);
    json.insert(QStringLiteral("sentence"), explained.sentence);
    return json;
}

} // namespace

// The action's kind decides which fields count: a scored box uses box and score, a rethrow uses
// the kept faces and the thrown slots.
QString choiceText(const strategy::Choice& choice)
{
    if (choice.action.kind == strategy::ActionKind::Fix)
        return QStringLiteral("score %1 (%2)").arg(QLatin1String(game::boxName(choice.action.box))).arg(choice.score);
    const QStringList kept = facesOf(choice.kept);
    QStringList thrown;
    // The slots come from the same helper as the JSON, so both forms name the same ones; toInt
    // unwraps the JSON values.
    for (const auto slot : thrownSlots(choice.action))
        thrown << QString::number(slot.toInt());
    return QStringLiteral("keep %1, throw slots %2")
        .arg(kept.isEmpty() ? QStringLiteral("nothing") : kept.join(QLatin1Char(' ')), thrown.join(QLatin1Char(' ')));
}

QString positionText(const strategy::Position& position)
{
    QStringList dice;
    for (const int face : position.dice)
        dice << QString::number(face);
    const QStringList fixed = fixedBoxes(position.fixed);
    // Each chained arg fills the lowest-numbered placeholder left, so the calls must stay in the
    // order of the numbers. The third adds the plural s: "1 roll", but "0 rolls" and "2 rolls".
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
    // For example, 182.34567 becomes 1823456.7, rounds to 1823457 and returns as 182.3457.
    return std::round(value * 1e4) / 1e4;
}

// Readers should look at "action" first: "score" comes with box and score, "keep" with keep and
// throw, and neither carries the other's keys.
QJsonObject choiceJson(const strategy::Choice& choice)
{
    QJsonObject json{{QStringLiteral("expectedTotal"), rounded(choice.expectedTotal)}};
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

QString explanationText(const coach::Explanation& explanation)
{
    const strategy::Position& position = explanation.position;
    const strategy::Breakdown& chosen = explanation.chosen.breakdown;
    const strategy::Breakdown& best = explanation.best.breakdown;
    QString text = QStringLiteral("Position: %1\n").arg(positionText(position));
    text += QStringLiteral("Chosen: %1, expected final total %2\n")
                .arg(choiceText(explanation.chosen.choice), pointsText(explanation.chosen.choice.expectedTotal));
    text += QStringLiteral("Best:   %1, expected final total %2\n\n")
                .arg(choiceText(explanation.best.choice), pointsText(explanation.best.choice.expectedTotal));

    text += explanationRow(QStringLiteral("Expected points"), QStringLiteral("chosen"), QStringLiteral("best"));
    // The same figure goes into both columns, because both choices start from the same position.
    const QString soFar = pointsText(position.numberTotal + position.velmoTotal);
    text += explanationRow(QStringLiteral("Score so far"), soFar, soFar);
    // Skips the fixed boxes, as their points are already part of the score so far.
    for (int box = 0; box < strategy::BoxCount; ++box)
        if (!strategy::isFixed(position.fixed, box))
            text += explanationRow(QLatin1String(game::boxName(box)), pointsText(chosen.boxes[box]),
                                   pointsText(best.boxes[box]));
    text += explanationRow(QStringLiteral("Number Section bonus"), pointsText(chosen.bonus()), pointsText(best.bonus()));
    for (int band = 0; band < rules::BonusBandCount; ++band)
        text += explanationRow(QStringLiteral("  chance of %1").arg(coach::bandName(band)),
                               chanceText(chosen.bandChances[band]), chanceText(best.bandChances[band]));
    text += explanationRow(QStringLiteral("Expected final total"), pointsText(explanation.chosen.choice.expectedTotal),
                           pointsText(explanation.best.choice.expectedTotal));

    text += QLatin1Char('\n') + explanation.chosen.sentence + QLatin1Char('\n');
    // When both choices have the same sentence, it is printed once.
    if (explanation.best.sentence != explanation.chosen.sentence)
        text += explanation.best.sentence + QLatin1Char('\n');
    return text;
}

QJsonObject explanationJson(const coach::Explanation& explanation)
{
    // Both choices are given the same position, so their "boxes" objects have the same keys and
    // can be compared entry by entry.
    return {{QStringLiteral("position"), positionJson(explanation.position)},
            {QStringLiteral("chosen"), explainedChoiceJson(explanation.position, explanation.chosen)},
            {QStringLiteral("best"), explainedChoiceJson(explanation.position, explanation.best)}};
}

} // namespace cli
