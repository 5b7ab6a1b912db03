#pragma once

#include "core/game/GameState.h"
#include "core/rules/OneBased.h"
#include "ui/desk/DeskLayout.h"

#include <array>

class QLabel;
class QWidget;

namespace platform {
class TagLabel;
}

namespace desk {

// The score sheet on the desk: for every box a label with its name and a
// score cell, the seven totals, the section headings and the information
// line. It shows what the game holds; the desk wires the clicks.
class ScoreSheet
{
public:
    // Creates the controls on the desk's client area as designed.
    explicit ScoreSheet(QWidget* client);

    // From now on Tab reaches every box by its name, and every total. A
    // label that can take the focus keeps a text document for its text (as
    // much as 30 KB), so a sheet played by the mouse alone makes none.
    void letTabReach();

    platform::TagLabel* boxLabel(int section, int box) const;
    platform::TagLabel* boxCell(int section, int box) const;

    // A box's cell shows its score; its row's colours show its state.
    void showBox(int section, int box, const game::ScoreBox& scored) const;
    void showTotals(const game::Totals& totals) const;
    void showPhase(int phase) const;

private:
    void createBoxRows(QWidget* client);
    void createTotalRows(QWidget* client);
    void createPlainLabels(QWidget* client);

    rules::OneBased<platform::TagLabel*, rules::NumberBoxCount> NumberLabels;
    rules::OneBased<platform::TagLabel*, rules::NumberBoxCount> NumberCells;
    rules::OneBased<platform::TagLabel*, rules::VelmoBoxCount> VelmoLabels;
    rules::OneBased<platform::TagLabel*, rules::VelmoBoxCount> VelmoCells;
    std::array<platform::TagLabel*, layout::TotalCellCount> m_totalCells{};
    QLabel* Info{};
};

// Every number on the sheet: decimal and one blank, so zero shows as "0 ".
QString numberText(int value);

} // namespace desk
