#pragma once

#include "art/DieFaceSheet.h"
#include "art/Palette.h"
#include "core/game/GameState.h"

#include <QColor>
#include <QRect>

namespace game {

// The colours of the desk. Nothing changes them at run time.
using art::BoardColor;
inline constexpr QColor OpenFontColor{207, 99, 10};
inline constexpr QColor FixedFontColor{216, 240, 200};
// Odd rows, even rows, the chosen box.
inline constexpr QColor RowColors[3] = {{181, 224, 137}, {132, 202, 53}, {224, 240, 224}};
inline constexpr QColor MarkColor{192, 240, 160};

// The parity colour of a box's row.
constexpr QColor rowColor(int box)
{
    return RowColors[box % 2 == 1 ? 0 : 1];
}

// Texts of the information line, by phase.
inline constexpr const char16_t* InfoTexts[] = {u"Ready.", u"1st Roll", u"2st Roll", u"3rd Roll", u"Select"};

} // namespace game

// Where every control of the desk sits, and how it is lettered.
namespace game::layout {

inline constexpr QSize ClientSize{497, 432};
inline constexpr QRect DiceBoardRect{0, 8, 417, 97};

inline constexpr QSize BoxLabelSize{169, 25};
inline constexpr QSize CellSize{49, 25};
inline constexpr int LabelFontPixels = 16;
inline constexpr int CellFontPixels = 19;

struct SectionColumns
{
    int labelLeft;
    int cellLeft;
};
// By section: Number, Velmo.
inline constexpr SectionColumns SectionPlaces[] = {{16, 192}, {256, 432}};

constexpr SectionColumns sectionColumns(int section)
{
    return SectionPlaces[section - 1];
}

constexpr int rowTop(int box)
{
    return 136 + 24 * (box - 1);
}

inline constexpr const char16_t* NumberCaptions[] = {u"Star", u"Dues", u"Trys", u"Fours", u"Fives", u"Sixes"};
inline constexpr const char16_t* VelmoCaptions[] = {
    u"Tow Pair Same Color", u"Three of A Kind", u"Straight", u"Flush", u"Full House",
    u"Full House Same Color", u"Four of A Kind", u"CHAOS", u"VELMOS"};

constexpr const char16_t* boxCaption(int section, int box)
{
    return section == NumberSection ? NumberCaptions[box - 1] : VelmoCaptions[box - 1];
}

// The seven total cells, in the order ClearSheet writes them.
enum TotalCell { NTotal, BnScore1, BnScore2, BnScore3, NSTotal, VSTotal, GTScore, TotalCellCount };

struct TotalRow
{
    const char16_t* labelName;
    const char16_t* caption;
    bool bold;
    int labelFontPixels;
    QPoint labelAt;
    const char16_t* cellName;
    QPoint cellAt;
    QColor background;
};

inline constexpr QColor TotalColor{251, 224, 155};
inline constexpr QColor BonusColor{239, 184, 90};
inline constexpr QColor GameTotalColor{253, 239, 193};

// Indexed by TotalCell.
inline constexpr TotalRow TotalRows[TotalCellCount] = {
    {u"Total", u"Total", true, 16, {16, 280}, u"NTotal", {192, 280}, TotalColor},
    {u"Bonus1", u"Bonus 63-70", false, 16, {16, 312}, u"BnScore1", {192, 312}, BonusColor},
    {u"Bonus2", u"Bonus 71-78", false, 16, {16, 336}, u"BnScore2", {192, 336}, TotalColor},
    {u"Bonus3", u"Bonus 79-", false, 16, {16, 360}, u"BnScore3", {192, 360}, BonusColor},
    {u"NumberTotal", u"Num. Section Total", true, 16, {16, 392}, u"NSTotal", {192, 392}, TotalColor},
    {u"VelmoTotal", u"Velmo Section Total", true, 16, {256, 360}, u"VSTotal", {432, 360}, TotalColor},
    {u"GameTotal", u"Game Total", true, 19, {256, 392}, u"GTScore", {432, 392}, GameTotalColor},
};

// Lettering on the window's own colour: the section headings and the
// information line.
struct PlainLabel
{
    const char16_t* name;
    const char16_t* caption;
    QRect rect;
    Qt::Alignment alignment;
};

inline constexpr PlainLabel PlainLabels[] = {
    {u"Label22", u"Number Section", {16, 104, 153, 27}, Qt::AlignLeft | Qt::AlignTop},
    {u"Label24", u"Velmo Section", {256, 104, 137, 27}, Qt::AlignLeft | Qt::AlignTop},
    {u"Info", u"Ready", {408, 16, 81, 27}, Qt::AlignHCenter | Qt::AlignTop},
};
inline constexpr int PlainFontPixels = 19;

inline constexpr QRect RollButtonRect{416, 56, 65, 33};
inline constexpr int RollButtonFontPixels = 16;

// The dice board: slot s shows a face of the sheet in the square at faceLeft(s), FaceTop.
inline constexpr int FaceTop = 16;
inline constexpr int FaceSize = art::FaceSize;

constexpr int faceLeft(int slot)
{
    return 16 + 80 * (slot - 1);
}

} // namespace game::layout
