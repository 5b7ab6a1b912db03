/*
 * Turns the coach's numbers, choices and decisions into the strings and colours its windows show.
 * The small formatters feed the larger ones: a verdict joins class, cost and best action, then
 * passes through spokenText as a whole. No state is kept.
 */
#include "ui/coach/CoachTexts.h"

#include "core/coach/Review.h"
#include "ui/Palette.h"

#include <QStringList>

namespace coach_view {

QString faceText(int face)
{
    return face == rules::StarFace ? QStringLiteral("star") : QString::number(face);
}

QString valueText(double value)
{
    return QString::number(value, 'f', 2);
}

QString signedText(double value)
{
    // Only the plus is added here, as a negative number brings its own minus; zero reads "+0.00".
    return (value >= 0 ? QStringLiteral("+") : QString()) + valueText(value);
}

QString boxText(const strategy::Choice& choice)
{
    return QStringLiteral("%1 (%2)").arg(QLatin1String(game::boxName(choice.action.box))).arg(choice.score);
}

QString actionText(const strategy::Choice& choice)
{
    if (choice.action.kind == strategy::ActionKind::Fix)
        return QStringLiteral("score ") + boxText(choice);
    QStringList faces;
    // kept holds a count per face, starting at index 1, so three sixes give "keep 6 6 6". With
    // every count zero the list stays empty and all five dice are thrown.
    for (int face = 1; face <= rules::FaceKinds; ++face)
        for (int die = 0; die < choice.kept[face]; ++die)
            faces << faceText(face);
    return faces.isEmpty() ? QStringLiteral("throw all five") : QStringLiteral("keep ") + faces.join(u' ');
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString spokenText(QString text)
{
    // Replaces a box's name wherever it stands in the text, so whole sentences can be passed.
    // Names that already match their meaning are skipped.
    for (const game::BoxRef box : game::SheetOrder)
        if (const QLatin1String shown{game::boxName(box)}, meant{game::boxMeaning(box)}; shown != meant)
            text.replace(shown, meant);
    return text;
}

std::vector<SumTerm> reviewSum(const coach::Review& review)
{
    // The cost is unsigned because its caption carries the minus. Each term is rounded alone, so
    // the shown sum can be a hundredth off: 200.004 + 5.004 - 5.008 reads 200.00 + 5.00 - 5.01
    // beside 200.
    return {
        {QStringLiteral("ParAtStart"), QStringLiteral("Par at the start"), valueText(review.parAtStart)},
        {QStringLiteral("Luck"), QStringLiteral("+ luck"), signedText(review.luck)},
        {QStringLiteral("Cost"), QStringLiteral("- cost"), valueText(review.cost)},
        {QStringLiteral("FinalTotal"), QStringLiteral("= final total"), QString::number(review.finalTotal)},
    };
}

QString classText(coach::DecisionClass decisionClass)
{
    return QLatin1String(coach::bandOf(decisionClass).name);
}

QColor classColor(coach::DecisionClass decisionClass)
{
    // Indexed by the class's numeric value, so the colours must stay in the enumerators' order.
    constexpr QColor colors[coach::DecisionClassCount] = {palette::ExactColor, palette::InaccuracyColor,
                                                          palette::MistakeColor, palette::BlunderColor};
    return colors[static_cast<std::size_t>(decisionClass)];
}

QString verdictText(const coach::Decision& decision)
{
    return spokenText(QStringLiteral("%1, cost %2. Best: %3.")
                          .arg(capitalised(classText(decision.decisionClass())), valueText(decision.cost()),
                               actionText(decision.best)));
}

QString accuracyText(double accuracy)
{
    return QString::number(accuracy, 'f', 1) + u'%';
}

QString rollsLeftText(int rollsLeft)
{
    switch (rollsLeft) {
    case 2: return QStringLiteral("two rolls left");
    case 1: return QStringLiteral("one roll left");
    default: return QStringLiteral("no roll left");
    }
}

} // namespace coach_view
