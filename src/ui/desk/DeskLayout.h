#pragma once

#include "art/DieFaceSheet.h"
#include "core/game/GameState.h"
#include "core/rules/Scoring.h"
#include "ui/Palette.h"

#include <QColor>
#include <QRect>
#include <QString>

// Where every control of the desk sits, and how it is lettered.
namespace desk::layout {

inline constexpr QSize ClientSize{497, 432};
inline constexpr QRect DiceBoardRect{0, 8, 417, 97};

inline constexpr QSize BoxLabelSize{169, 25};
inline constexpr QSize CellSize{49, 25};
inline constexpr int LabelFontPixels = 16;
inline constexpr int CellFontPixels = 19;
inline constexpr int WindowFontPixels = 19;

struct SectionDesign
{
    const char16_t* labelPrefix;  // the controls' names: prefix and box number
    const char16_t* cellPrefix;
    int labelLeft;
    int cellLeft;
};

// By section: Number, Velmo.
inline constexpr SectionDesign Sections[] = {
    {u"Number", u"NScore", 16, 192},
    {u"Velmo", u"VScore", 256, 432},
};

constexpr const SectionDesign& sectionDesign(int section)
{
    return Sections[section - 1];
}

constexpr int rowTop(int box)
{
    return 136 + 24 * (box - 1);
}

inline QString boxCaption(int section, int box)
{
    return QString::fromLatin1(game::boxName({section, box}));
}

// The seven total cells, in the order the sheet's clearing writes them.
enum TotalCell { NTotal, BnScore1, BnScore2, BnScore3, NSTotal, VSTotal, GTScore, TotalCellCount };

struct TotalRow
{
    const char16_t* labelName;
    const char16_t* caption;  // none for the bonus rows, which name their band
    bool bold;
    int labelFontPixels;
    QPoint labelAt;
    const char16_t* cellName;
    QPoint cellAt;
    QColor background;
};

using palette::BonusColor;
using palette::GameTotalColor;
using palette::TotalColor;

// Indexed by TotalCell.
inline constexpr TotalRow TotalRows[TotalCellCount] = {
    {u"Total", u"Total", true, 16, {16, 280}, u"NTotal", {192, 280}, TotalColor},
    {u"Bonus1", nullptr, false, 16, {16, 312}, u"BnScore1", {192, 312}, BonusColor},
    {u"Bonus2", nullptr, false, 16, {16, 336}, u"BnScore2", {192, 336}, TotalColor},
    {u"Bonus3", nullptr, false, 16, {16, 360}, u"BnScore3", {192, 360}, BonusColor},
    {u"NumberTotal", u"Num. Section Total", true, 16, {16, 392}, u"NSTotal", {192, 392}, TotalColor},
    {u"VelmoTotal", u"Velmo Section Total", true, 16, {256, 360}, u"VSTotal", {432, 360}, TotalColor},
    {u"GameTotal", u"Game Total", true, 19, {256, 392}, u"GTScore", {432, 392}, GameTotalColor},
};

// "Bonus 63-70": the band's raw totals; the last band has no upper end.
inline QString bonusCaption(int band)
{
    const rules::BonusBand& bonus = rules::BonusBands[band];
    const QString high = bonus.high == rules::Unbounded ? QString() : QString::number(bonus.high);
    return QStringLiteral("Bonus %1-%2").arg(bonus.low).arg(high);
}

inline QString totalCaption(int cell)
{
    const TotalRow& row = TotalRows[cell];
    return row.caption ? QString::fromUtf16(row.caption) : bonusCaption(cell - BnScore1);
}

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

// Texts of the information line, by phase.
inline constexpr const char16_t* InfoTexts[] = {u"Ready.", u"1st Roll", u"2st Roll", u"3rd Roll", u"Select"};

inline constexpr QRect RollButtonRect{416, 56, 65, 33};
inline constexpr int RollButtonFontPixels = 16;

// The dice board: slot s shows a face of the sheet in the square at faceLeft(s), FaceTop.
inline constexpr int FaceTop = 16;
inline constexpr int FaceSize = art::FaceSize;

constexpr int faceLeft(int slot)
{
    return 16 + 80 * (slot - 1);
}

constexpr QRect faceSquare(int slot)
{
    return {faceLeft(slot), FaceTop, FaceSize, FaceSize};
}

} // namespace desk::layout
