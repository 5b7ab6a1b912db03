#pragma once

#include "core/rules/Scoring.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace coach_view {

// A small dice board: the five dice at half size, copied from the die-face
// sheet without smoothing, on the board's green, with a ring around each
// die to throw again.
inline constexpr int StripDieSize = 32;
// The ring lies one pixel of board away from its die.
inline constexpr int StripRingGap = 1;
inline constexpr int StripRingWidth = 3;
// Room for a ring around each die, with the board's green around the rings.
inline constexpr int StripMargin = StripRingGap + StripRingWidth + 1;
inline constexpr int StripPitch = StripDieSize + 2 * StripMargin;
inline constexpr QSize StripSize{StripPitch * (rules::DiceCount - 1) + StripDieSize + 2 * StripMargin,
                                 StripDieSize + 2 * StripMargin};

// Where the die of a slot (1..5) lies on the strip.
constexpr QRect stripDieRect(int slot)
{
    return {StripMargin + StripPitch * (slot - 1), StripMargin, StripDieSize, StripDieSize};
}

QImage drawDiceStrip(const QImage& faceSheet, const rules::Dice& dice,
                     const rules::OneBased<bool, rules::DiceCount>& thrown);

// What a strip shows, in words, to follow the caption that says what it is
// ("Best keep: star, 6, 6; throw slots 2 and 5"): the faces kept, then the
// slots thrown again.
QString diceStripText(const rules::Dice& dice, const rules::OneBased<bool, rules::DiceCount>& thrown);

} // namespace coach_view
