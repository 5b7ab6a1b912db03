#pragma once

#include "core/game/Game.h"

#include <QString>

// What a screen reader says of the desk. The sheet keeps its texts as they
// were designed, misspellings and all ("Tow Pair Same Color", "2st Roll");
// a screen reader says what they mean.
namespace desk::spoken {

// A box's name: "Two Pair Same Color", "Fours".
QString boxCaption(int section, int box);
// A total's caption: "Number Section Total" for the sheet's "Num. Section Total".
QString totalCaption(int cell);
// "Game Total 110": a total's caption and number.
QString total(int cell, int value);
// "Fours 12, chosen": the box, its score and its state.
QString box(int section, int box, const game::ScoreBox& scored);
// The information line: "Ready", "1st Roll", "2nd Roll", "3rd Roll", "Select".
QString phase(int phase);
// A face alone: "star", "4"; "blank" before the first roll.
QString face(int face);
// A die, face and colour, the parts joined as given: "star orange", "4 green";
// "blank" before the first roll.
QString die(int face, QStringView separator = u" ");
// A die marked or not: "4 green, marked", "4 green, unmarked".
QString mark(int face, bool marked);
// The five dice on view in slot order with their marks, and the throws left:
// "star orange, 4 green, 3 green marked, 2 blue, 6 orange; two throws left".
QString throwResult(const game::Game& game);
// "Turn 4, 1st Roll": the turn in play and its phase.
QString turn(const game::GameState& state);
// A box fixed, its section's total and the game total, then what comes
// next: "Fours 12 fixed. Number Section 30, Game Total 110. Turn 4, 1st Roll.",
// or "Game over." after the last box. The Number Section's total counts
// its bonus, which is named once paid.
QString fixed(const game::GameState& state, const game::Totals& totals, int section, int box, bool last);

} // namespace desk::spoken
