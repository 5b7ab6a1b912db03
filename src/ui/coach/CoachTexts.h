#pragma once

#include "core/strategy/Advice.h"

#include <QString>

// How the coach's window writes what the coach tells.
namespace coach_view {

// Values of the engine, expected totals and points lost, to two decimals.
QString valueText(double value);
// The same with its sign: "+3.25", "-1.50".
QString signedText(double value);

// A box with what it scores: "Full House (25)".
QString boxText(const strategy::Choice& choice);
// "score Full House (25)", "keep star 6 6" or "throw all five".
QString actionText(const strategy::Choice& choice);

} // namespace coach_view
