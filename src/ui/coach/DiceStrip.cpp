/*
 * Renders a set of dice and the slots to throw again in two forms, a picture and a phrase. Both
 * functions walk the slots from 1 to DiceCount and read the same two arguments, so the words match
 * the picture. Nothing is kept between calls.
 */
#include "ui/coach/DiceStrip.h"

#include "art/DieFaceSheet.h"
#include "ui/Palette.h"

#include <QPainter>
#include <QStringList>

namespace coach_view {

QImage drawDiceStrip(const QImage& faceSheet, const rules::Dice& dice,
                     const rules::OneBased<bool, rules::DiceCount>& thrown)
{
    QImage strip(StripSize, QImage::Format_RGB32);
    strip.fill(palette::BoardColor);
    QPainter painter(&strip);
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        const QRect square = stripDieRect(slot);
        if (thrown[slot]) {
            // The ring comes from overpainting: a square 4 pixels larger on each side in the
            // ring's colour, then one 1 pixel larger in the board's, which leaves a band 3 wide.
            // The die must be drawn last, or these squares would cover it.
            constexpr int outer = StripRingGap + StripRingWidth;
            painter.fillRect(square.adjusted(-outer, -outer, outer, outer), palette::ThrowRingColor);
            painter.fillRect(square.adjusted(-StripRingGap, -StripRingGap, StripRingGap, StripRingGap),
                             palette::BoardColor);
        }
        const QImage face = faceSheet.copy(QRect(art::faceOrigin(dice[slot]), QSize(art::FaceSize, art::FaceSize)));
        painter.drawImage(square.topLeft(), face.scaled(square.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    return strip;
}

QString diceStripText(const rules::Dice& dice, const rules::OneBased<bool, rules::DiceCount>& thrown)
{
    QStringList kept;
    QStringList thrownSlots;
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        if (thrown[slot])
            thrownSlots << QString::number(slot);
        else
            kept << (dice[slot] == rules::StarFace ? QStringLiteral("star") : QString::number(dice[slot]));
    }
    QStringList parts;
    if (!kept.isEmpty())
        parts << kept.join(QStringLiteral(", "));
    if (thrownSlots.isEmpty()) {
        parts << QStringLiteral("keep all five");
    } else if (thrownSlots.size() == rules::DiceCount) {
        parts << QStringLiteral("throw all five");
    } else if (thrownSlots.size() == 1) {
        parts << QStringLiteral("throw slot ") + thrownSlots.front();
    } else {
        // The last slot is taken off before the join, so slots 1, 2 and 4 read "throw slots 1, 2
        // and 4".
        const QString last = thrownSlots.takeLast();
        parts << QStringLiteral("throw slots ") + thrownSlots.join(QStringLiteral(", ")) + QStringLiteral(" and ")
                     + last;
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace coach_view
