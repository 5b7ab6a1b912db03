#pragma once

#include "core/scores/HiScoreTable.h"
#include "ui/scores/HScore.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

// The rank board's controls, found by their names as a window description
// would give them.
namespace rank_board {

template <typename Control>
Control& control(const TRankBrd& board, const QString& name)
{
    auto* found = board.findChild<Control*>(name);
    if (!found)
        throw std::runtime_error("the rank board has no control " + name.toStdString());
    return *found;
}

inline QLabel& message(const TRankBrd& board)
{
    return control<QLabel>(board, QStringLiteral("MesLbl"));
}

inline QLineEdit& nameEdit(const TRankBrd& board)
{
    return control<QLineEdit>(board, QStringLiteral("InpNameArea"));
}

inline QPushButton& okButton(const TRankBrd& board)
{
    return control<QPushButton>(board, QStringLiteral("OKBtn"));
}

// The score, name and date labels of a row.
struct RowLabels
{
    QLabel& score;
    QLabel& name;
    QLabel& date;
};

inline RowLabels row(const TRankBrd& board, int row)
{
    const QString number = QString::number(row);
    return {control<QLabel>(board, QStringLiteral("HScoreLbl") + number),
            control<QLabel>(board, QStringLiteral("NameLbl") + number),
            control<QLabel>(board, QStringLiteral("DateLbl") + number)};
}

// The table as the labels show it.
inline scores::HiScoreTable shownTable(const TRankBrd& board)
{
    scores::HiScoreTable table{};
    for (int r = 0; r < scores::HiScoreRows; ++r) {
        const RowLabels labels = row(board, r);
        table[r].Score = labels.score.text().trimmed().toInt();
        table[r].Name.setText(labels.name.text());
        table[r].Date.setText(labels.date.text());
    }
    return table;
}

// A table as the board shows it: the bytes behind each text's end, which
// the labels cannot show, are left out.
inline scores::HiScoreTable asShown(const scores::HiScoreTable& table)
{
    scores::HiScoreTable shown{};
    for (int r = 0; r < scores::HiScoreRows; ++r) {
        shown[r].Score = table[r].Score;
        shown[r].Name.setText(table[r].Name.text());
        shown[r].Date.setText(table[r].Date.text());
    }
    return shown;
}

} // namespace rank_board
