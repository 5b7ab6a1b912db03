#pragma once

#include "core/coach/Classes.h"
#include "core/strategy/Advice.h"

#include <QColor>
#include <QString>

#include <vector>

namespace coach {
struct Decision;
struct Review;
}

// How the coach's window writes what the coach tells.
namespace coach_view {

// A face as the coach says it: "star" or its number.
QString faceText(int face);

// Values of the engine, expected totals and points lost, to two decimals.
QString valueText(double value);
// The same with its sign: "+3.25", "-1.50".
QString signedText(double value);

// A box with what it scores: "Full House (25)".
QString boxText(const strategy::Choice& choice);
// "score Full House (25)", "keep star 6 6" or "throw all five".
QString actionText(const strategy::Choice& choice);
// The text with a capital first letter, to start a sentence.
QString capitalised(QString text);
// A text as a screen reader should say it: the boxes by the names they mean
// where the sheet's own text keeps a misspelling.
QString spokenText(QString text);

// The review's sum, term by term: par at the start, luck, cost and the
// final total, each with the name a screen reader and a test know it by.
struct SumTerm
{
    QString name;
    QString caption;
    QString value;
};
std::vector<SumTerm> reviewSum(const coach::Review& review);

// A class of choices as the reviews name it ("inaccuracy"), and its colour.
QString classText(coach::DecisionClass decisionClass);
QColor classColor(coach::DecisionClass decisionClass);

// How good a choice was, as told once it is made: "Mistake, cost 3.52.
// Best: keep 6 6 6."
QString verdictText(const coach::Decision& decision);

// An accuracy, 0 to 100, to one decimal: "93.4%".
QString accuracyText(double accuracy);

// The rolls left after a roll, as the headings say them: "one roll left".
QString rollsLeftText(int rollsLeft);

} // namespace coach_view
