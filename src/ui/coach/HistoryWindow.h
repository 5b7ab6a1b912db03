#pragma once

#include "core/coach/DrillStore.h"
#include "core/coach/RecordStore.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace strategy {
class StateTable;
}

namespace coach_view {

class DrillWindow;
class HistoryModel;
class ReviewWindow;
class TrendGraph;

// The games recorded with the coach: their totals over time with the par
// as a line and the luck and cost of each game below (is the player
// improving?), a table of the games, newest first, and any game's review,
// opened from the table by a double click, Enter or the button. Records
// that cannot be read are named, and the others are shown; a folder that
// cannot be listed is named instead of the games. "Practise my mistakes"
// opens a session of drills from the games' costly decisions.
class HistoryWindow : public QWidget
{
    Q_OBJECT

public:
    // Reads the records of the directory at once. The table must outlive
    // the window: it values the reviews.
    HistoryWindow(const QString& directory, const strategy::StateTable& table, QImage faceSheet,
                  QWidget* parent = nullptr);
    ~HistoryWindow() override;

    // Reads the records again, as more games may have been played.
    void reload();
    // Opens the review of the game in the table's row, in place of the one open.
    void openReview(int row);
    // Opens a new session of drills, in the window of the one before.
    void openDrill();

    const HistoryModel& model() const { return *m_model; }
    QTableView* table() const { return m_table; }
    TrendGraph* graph() const { return m_graph; }
    // The review last opened, while it is open.
    ReviewWindow* review() const { return m_review.get(); }
    // The session of drills last opened, while it is open.
    DrillWindow* drill() const { return m_drill.get(); }

private:
    void addGraph(QVBoxLayout& layout);
    void addTable(QVBoxLayout& layout);
    void addButton(QVBoxLayout& layout);
    void showHistory(coach::History history);
    void showProblems(const QStringList& problems);
    void showCurrent(int row);
    QString summaryText(const coach::History& history) const;
    int currentRow() const;

    const QString m_directory;
    const strategy::StateTable& m_stateTable;
    const QImage m_faceSheet;
    QLabel* m_summary{};
    QLabel* m_problems{};
    TrendGraph* m_graph{};
    QTableView* m_table{};
    QPushButton* m_open{};
    QPushButton* m_practise{};
    HistoryModel* m_model{};
    std::unique_ptr<ReviewWindow> m_review;
    // The drill deck, read ahead as the history is: a drill opens at once.
    coach::DeckCache m_deckCache;
    std::unique_ptr<DrillWindow> m_drill;
};

} // namespace coach_view
