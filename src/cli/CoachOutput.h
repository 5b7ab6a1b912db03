#pragma once

#include "core/coach/Explanation.h"
#include "core/strategy/Advice.h"

#include <QJsonObject>
#include <QString>

// How velmo-coach prints choices and positions, as text and as JSON: the
// same forms for advise and for the review of a game.
namespace cli {

// "score Sixes (18)" or "keep 6 6 6, throw slots 2 4".
QString choiceText(const strategy::Choice& choice);
// "dice 6 1 6 3 6, 2 rolls left; fixed: Sixes, Full House; Number 24, Velmo 87"
QString positionText(const strategy::Position& position);

// Values rounded to four decimals: the stored table is good to about a
// ten-thousandth.
double rounded(double value);

// The choice's expectedTotal and its action: "score" with box and score,
// or "keep" with the faces kept and the slots thrown.
QJsonObject choiceJson(const strategy::Choice& choice);
// fixed, numberTotal, velmoTotal, dice and rollsLeft.
QJsonObject positionJson(const strategy::Position& position);

// The choice made and the best one side by side: the score so far, each
// open box's expected score, the bonus with its bands' chances and the
// expected final total; then the sentences.
QString explanationText(const coach::Explanation& explanation);
// position, and chosen and best each in choiceJson's form with boxes (open
// box name -> expected score), bonus, bonusChances (band -> chance) and
// sentence.
QJsonObject explanationJson(const coach::Explanation& explanation);

} // namespace cli
