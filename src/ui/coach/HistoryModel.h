#pragma once

#include "core/coach/RecordStore.h"

#include <QAbstractTableModel>

#include <vector>

namespace coach_view {

// A game's turns as the history lists them: "15", or "4, unfinished".
QString turnsText(const coach::GameSummary& game);

// The recorded games as a table, one row a game in the order given
// (newest first): when it was played, its total and its par less its cost
// (what it would have made with average dice), its turns (an unfinished
// game's marked so), the luck and cost of its review, its cost per
// unforced decision and its accuracy, how many of its choices fell into
// each class, whether its advice was hidden or shown, and its record's
// file. A game never valued, as an unfinished one, shows "-" for its
// review. Each cell also gives a number to sort by (SortRole) and what a
// screen reader says of it; each heading a longer name for the ear and the
// tool tip where it is short on the screen.
class HistoryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        DateColumn,
        TotalColumn,
        ParMinusCostColumn,
        TurnsColumn,
        LuckColumn,
        CostColumn,
        PerUnforcedColumn,
        AccuracyColumn,
        ClassesColumn,
        AdviceColumn,
        FileColumn,
        ColumnCount
    };
    // What a column sorts by: a number, the start time or the file's name.
    static constexpr int SortRole = Qt::UserRole;

    explicit HistoryModel(std::vector<coach::GameSummary> games, QObject* parent = nullptr);

    const std::vector<coach::GameSummary>& games() const { return m_games; }
    void setGames(std::vector<coach::GameSummary> games);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString text(const coach::GameSummary& game, int column) const;
    QVariant sortKey(const coach::GameSummary& game, int column) const;

    std::vector<coach::GameSummary> m_games;
};

} // namespace coach_view
