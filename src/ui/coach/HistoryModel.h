#pragma once

#include "core/coach/RecordStore.h"

#include <QAbstractTableModel>

#include <vector>

namespace coach_view {

// The recorded games as a table, one row a game in the order given
// (newest first): when it was played, its total, the par, luck and cost
// of its review, how many of its choices fell into each class, its
// accuracy, whether its advice was hidden or shown, and its record's file.
// A game never valued shows "-" for its review.
class HistoryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        DateColumn,
        TotalColumn,
        ParColumn,
        LuckColumn,
        CostColumn,
        FirstClassColumn,  // one column per class, the cheapest first
        AccuracyColumn = FirstClassColumn + static_cast<int>(coach::DecisionClassCount),
        AdviceColumn,
        FileColumn,
        ColumnCount
    };

    explicit HistoryModel(std::vector<coach::GameSummary> games, QObject* parent = nullptr);

    const std::vector<coach::GameSummary>& games() const { return m_games; }
    void setGames(std::vector<coach::GameSummary> games);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString text(const coach::GameSummary& game, int column) const;

    std::vector<coach::GameSummary> m_games;
};

} // namespace coach_view
