#pragma once

#include <QColor>

// The named colours of the windows. Nothing changes them at run time.
namespace palette {

// The desk's green: the window, the dice board, a blank die slot, and the
// pages of the help windows.
inline constexpr QColor BoardColor{96, 160, 48};

// Lettering of an open or chosen box, and of the rank board.
inline constexpr QColor OpenFontColor{207, 99, 10};
// Lettering of a fixed box.
inline constexpr QColor FixedFontColor{216, 240, 200};
// Rows of the sheet: odd rows, even rows, the chosen box.
inline constexpr QColor OddRowColor{181, 224, 137};
inline constexpr QColor EvenRowColor{132, 202, 53};
inline constexpr QColor ChosenRowColor{224, 240, 224};
// The ring around a die marked for the next roll.
inline constexpr QColor MarkColor{192, 240, 160};

// The totals' rows, and the rank board's background.
inline constexpr QColor TotalColor{251, 224, 155};
inline constexpr QColor BonusColor{239, 184, 90};
inline constexpr QColor GameTotalColor{253, 239, 193};

// The rank board's name edit.
inline constexpr QColor NameEditColor{253, 239, 204};

// The help windows' headings: the game help's, and the scoring help's sections.
inline constexpr QColor HelpHeadingColor{198, 251, 247};
inline constexpr QColor SectionHeadingColor{253, 239, 193};

// The version dialog and its title.
inline constexpr QColor VersionDialogColor{248, 208, 73};
inline constexpr QColor VersionTitleColor{205, 75, 5};

// The coach's own windows, apart from the desk's colours so that every text
// there reads at 4.5:1 or better: the page, a darker green than the board's,
// under white headings, and the lettering of their rows and tables, dark
// enough for the palest tint and the greenest row alike.
inline constexpr QColor CoachPageColor{56, 112, 28};
inline constexpr QColor CoachHeadingColor{255, 255, 255};
inline constexpr QColor CoachInkColor{100, 36, 0};
// The ring of the coach's dice strips around a die to throw again: three
// pixels wide, it stands out from the board's green at 3.2:1 where the
// desk's mark, fit for a die five times as large, would hardly show.
inline constexpr QColor ThrowRingColor{255, 255, 255};

// The coach's graphs: the page, the line of expected totals, the par
// across it, the luck of the dice, and the grid.
inline constexpr QColor GraphPageColor{255, 251, 238};
inline constexpr QColor GraphLineColor{120, 60, 10};
inline constexpr QColor ParLineColor{64, 120, 32};
inline constexpr QColor LuckColor{70, 110, 190};
// A rolling mean drawn through a graph's values.
inline constexpr QColor TrendLineColor{150, 40, 140};
inline constexpr QColor GridColor{222, 214, 190};
// The classes of a choice by what it cost: none lost, then worse and worse.
inline constexpr QColor ExactColor{46, 140, 60};
inline constexpr QColor InaccuracyColor{214, 168, 0};
inline constexpr QColor MistakeColor{232, 112, 20};
inline constexpr QColor BlunderColor{198, 32, 32};

// The parity colour of a box's row.
constexpr QColor rowColor(int box)
{
    return box % 2 == 1 ? OddRowColor : EvenRowColor;
}

} // namespace palette
