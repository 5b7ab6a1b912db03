/*
 * Builds the score sheet's labels and cells from the layout tables, then writes scores, totals and
 * the phase into them on request. The constructor creates the controls and stacks them; the show
 * methods afterwards change only text, colours and what a screen reader is told. Nothing is
 * calculated or remembered about the game here: each call passes in the values to display. Box
 * controls are looked up by section and one-based box number, totals by their TotalCell index.
 */
#include "ui/desk/ScoreSheet.h"

#include "ui/desk/Spoken.h"
#include "ui/platform/Look.h"
#include "ui/platform/TagLabel.h"

#include <QLabel>

namespace desk {

using game::BoxChosen;
using game::BoxFixed;
using platform::TagLabel;

namespace {

// A cell or label of the score sheet: fixed size, no focus, opaque.
TagLabel* sheetLabel(QWidget* parent, const QString& name, QRect rect, const QString& text, const QFont& font,
                     Qt::Alignment alignment, QColor background)
{
    // The parent given here owns the label, so the sheet keeps plain pointers and deletes nothing
    // itself.
    auto* label = new TagLabel(parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setText(text);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setColors(background, palette::OpenFontColor);
    return label;
}

constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment RightAligned = Qt::AlignRight | Qt::AlignTop;

} // namespace

QString numberText(int value)
{
    // The trailing blank holds the right-aligned digits off the cell's edge: 25 becomes "25 ".
    return QString::number(value) + u' ';
}

ScoreSheet::ScoreSheet(QWidget* client)
{
    createBoxRows(client);
    createTotalRows(client);
    createPlainLabels(client);
    // The cells lie above the labels, as the window was designed.
    for (int section : {game::NumberSection, game::VelmoSection})
        for (int box = 1; box <= game::boxCount(section); ++box)
            boxCell(section, box)->raise();
    // Rows are 24 pixels apart but cells are 25 high, so neighbours share a pixel row: box 1
    // covers 136 to 160 and box 2 starts at 160. Stacking order decides which one shows there.
    // Raising in ascending order leaves the lower cell on top, and the totals above the box cells.
    for (TagLabel* cell : m_totalCells)
        cell->raise();
}

// Label and cell of a box share one top edge and one row colour, and their object names end in the
// box number. Number box 3, for example, gets "Number3" and "NScore3", both at 136 + 24 * 2 = 184.
void ScoreSheet::createBoxRows(QWidget* client)
{
    for (int section : {game::NumberSection, game::VelmoSection}) {
        const layout::SectionDesign& design = layout::sectionDesign(section);
        for (int box = 1; box <= game::boxCount(section); ++box) {
            const QString caption = layout::boxCaption(section, box);
            const QString number = QString::number(box);
            const int top = layout::rowTop(box);
            TagLabel* label = sheetLabel(client, QString::fromUtf16(design.labelPrefix) + number,
                                         {QPoint(design.labelLeft, top), layout::BoxLabelSize}, caption,
                                         platform::comicItalic(layout::LabelFontPixels), Centred,
                                         palette::rowColor(box));
            // The design's text, never seen: the sheet is cleared before the desk shows.
            TagLabel* cell = sheetLabel(client, QString::fromUtf16(design.cellPrefix) + number,
                                        {QPoint(design.cellLeft, top), layout::CellSize}, QStringLiteral("00 "),
                                        platform::comicItalic(layout::CellFontPixels), RightAligned,
                                        palette::rowColor(box));
            // The tag carries the box number without its section: box 3 of either section has tag
            // 3. Whoever receives a click must therefore know the section by other means.
            for (TagLabel* control : {label, cell}) {
                control->setTag(box);
                control->setCursor(Qt::PointingHandCursor);
                // Either one is the box to a screen reader, as to a click.
                control->setSelectable(true);
            }
            if (section == game::NumberSection) {
                NumberLabels[box] = label;
                NumberCells[box] = cell;
            } else {
                VelmoLabels[box] = label;
                VelmoCells[box] = cell;
            }
        }
    }
}

void ScoreSheet::createTotalRows(QWidget* client)
{
    // The row index is also the TotalCell value, so the table and the enum must keep the same
    // order. Bonus rows have no caption of their own and take one from their band: BnScore2 is 2,
    // less BnScore1 gives band 1.
    for (int row = 0; row < layout::TotalCellCount; ++row) {
        const layout::TotalRow& total = layout::TotalRows[row];
        const QString caption = layout::totalCaption(row);
        // The caption label is not kept, since its text stays as set here; only the value cell is
        // stored for later updates.
        sheetLabel(client, QString::fromUtf16(total.labelName), {total.labelAt, layout::BoxLabelSize}, caption,
                   platform::comicItalic(total.labelFontPixels, total.bold), Centred, total.background);
        const QString designText = row == layout::NTotal ? QStringLiteral("00 ") : QStringLiteral("000 ");
        m_totalCells[row] = sheetLabel(client, QString::fromUtf16(total.cellName), {total.cellAt, layout::CellSize},
                                       designText, platform::comicItalic(layout::CellFontPixels), RightAligned,
                                       total.background);
    }
}

void ScoreSheet::createPlainLabels(QWidget* client)
{
    for (const layout::PlainLabel& plain : layout::PlainLabels) {
        auto* label = new QLabel(QString::fromUtf16(plain.caption), client);
        label->setObjectName(QString::fromUtf16(plain.name));
        label->setGeometry(plain.rect);
        label->setAlignment(plain.alignment);
        label->setFont(platform::comicItalic(layout::PlainFontPixels));
        platform::setColor(label, QPalette::WindowText, Qt::white);
        // showPhase writes through this pointer, so the layout table must keep an entry with
        // exactly this name.
        if (label->objectName() == u"Info")
            Info = label;
    }
}

void ScoreSheet::letTabReach()
{
    // Each box once, by its name, and each total, which reads its caption
    // and number; a click leaves the focus on "Shoot".
    for (const game::BoxRef box : game::SheetOrder)
        boxLabel(box.section, box.box)->setFocusPolicy(Qt::TabFocus);
    for (TagLabel* cell : m_totalCells)
        cell->setFocusPolicy(Qt::TabFocus);
}

// The box must lie within its section's range, counted from 1. Every section other than
// NumberSection is looked up among the Velmo controls.
TagLabel* ScoreSheet::boxLabel(int section, int box) const
{
    return section == game::NumberSection ? NumberLabels[box] : VelmoLabels[box];
}

TagLabel* ScoreSheet::boxCell(int section, int box) const
{
    return section == game::NumberSection ? NumberCells[box] : VelmoCells[box];
}

void ScoreSheet::showBox(int section, int box, const game::ScoreBox& scored) const
{
    // Both colours are worked out afresh from the state, so a box that stops being chosen gets its
    // row colour back without the old one being stored. A fixed box differs by its font colour, a
    // chosen one by its background, and any other state has the open font on the row colour.
    const QColor text = scored.State == BoxFixed ? palette::FixedFontColor : palette::OpenFontColor;
    const QColor background = scored.State == BoxChosen ? palette::ChosenRowColor : palette::rowColor(box);
    const QString spoken = spoken::box(section, box, scored);
    boxCell(section, box)->setText(numberText(scored.Score));
    // Label and cell are updated together because either can be clicked or read out as the box.
    for (TagLabel* control : {boxLabel(section, box), boxCell(section, box)}) {
        control->setColors(background, text);
        control->setAccessibleName(spoken);
        control->setSelected(scored.State == BoxChosen);
    }
}

void ScoreSheet::showTotals(const game::Totals& totals) const
{
    using namespace layout;
    // Each value is paired with its cell by name, so the order of this list does not matter. A
    // cell left out would keep its earlier text, which at first is the design's zeros.
    const std::pair<TotalCell, int> shown[] = {
        {NTotal, totals.NumberRaw},    {BnScore1, totals.Bonus[0]},     {BnScore2, totals.Bonus[1]},
        {BnScore3, totals.Bonus[2]},   {NSTotal, totals.NumberTotal},   {VSTotal, totals.VelmoTotal},
        {GTScore, totals.GameTotal},
    };
    for (const auto& [cell, value] : shown) {
        m_totalCells[cell]->setText(numberText(value));
        m_totalCells[cell]->setAccessibleName(spoken::total(cell, value));
    }
}

void ScoreSheet::showPhase(int phase) const
{
    // The phase is used directly as an index into the five texts, so it must be 0 to 4: 0 shows
    // "Ready." and 4 shows "Select". A new phase needs its text added at the matching position.
    Info->setText(QString::fromUtf16(layout::InfoTexts[phase]));
    Info->setAccessibleName(spoken::phase(phase));
}

} // namespace desk
