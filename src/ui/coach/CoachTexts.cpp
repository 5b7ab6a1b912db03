#include "ui/coach/CoachTexts.h"

#include <QStringList>

namespace coach_view {

namespace {

QString faceText(int face)
{
    return face == rules::StarFace ? QStringLiteral("star") : QString::number(face);
}

} // namespace

QString valueText(double value)
{
    return QString::number(value, 'f', 2);
}

QString signedText(double value)
{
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
    for (int face = 1; face <= rules::FaceKinds; ++face)
        for (int die = 0; die < choice.kept[face]; ++die)
            faces << faceText(face);
    return faces.isEmpty() ? QStringLiteral("throw all five") : QStringLiteral("keep ") + faces.join(u' ');
}

} // namespace coach_view
