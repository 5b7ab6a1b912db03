#pragma once

#include "core/coach/DrillStore.h"
#include "core/coach/RecordStore.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTableWidget;
class QVBoxLayout;

namespace strategy {
class StateTable;
}

namespace coach_view {

class DrillWindow;
class SideBySideOrStacked;
class HistoryModel;
class HistoryReader;
class ReviewWindow;
class TrendGraph;

// The games recorded with the coach, and whether the player gets better
// apart from the luck of the dice: the totals of the latest finished games
// over time with the par as a line, the rolling mean of their par less
// their cost through them, and the luck and cost of each game below (the
// player widens the span of games drawn); the measures of skill over the
// last 10 and 50 games and all of them, with the level they make; where the
// points went, per game; a table of the games, newest first, sorted by any
// column at a click on its heading, the unfinished ones among them unless
// the player leaves them out; and any game's review, opened from the table
// by a double click, Enter or the button. The records are read in the background, the progress shown
// meanwhile; records that cannot be read are named, and the others are
// shown; a folder that cannot be listed is named instead of the games.
// "Practise my mistakes" opens a session of drills from the games' costly
// decisions.
class HistoryWindow : public QWidget
{
    Q_OBJECT

public:
    // Starts reading the records of the directory. The table must outlive
    // the window: it values the reviews.
    HistoryWindow(const QString& directory, const strategy::StateTable& table, QImage faceSheet,
                  QWidget* parent = nullptr);
    ~HistoryWindow() override;

    // Reads the records again, as more games may have been played; what was
    // read before stays in view until then.
    void reload();
    bool isReading() const;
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

signals:
    // The records are read and shown, or the folder could not be listed.
    void historyShown();

protected:
    // Closing the window stops a reading under way.
    void closeEvent(QCloseEvent* event) override;

private:
    void addProgress(QVBoxLayout& layout);
    void addGraph(QVBoxLayout& layout);
    void addFigures(QVBoxLayout& layout);
    void addTable(QVBoxLayout& layout);
    void addFoot(QHBoxLayout& foot);
    void showProgress(qsizetype read, qsizetype toRead);
    void showRead(const coach::History& history);
    void showUnlisted(const QString& message);
    void showHistory(const QStringList& problems);
    void listGames();
    void showGraph();
    void showSkill();
    void showLeaks();
    // The leaks per game of the games named so ("the last 50 games").
    void showLeaksOf(const coach::Leaks& perGame, const QString& games);
    // How many of the latest finished games the graph draws.
    std::size_t graphedGames() const;
    // The table's rows in the model's order, and the view's.
    int sourceRow(int viewRow) const;
    int viewRow(int sourceRow) const;
    void showSummary(const QString& text);
    void showProblems(const QStringList& problems);
    void showCurrent(int row);
    QString gameDescription(int row) const;
    QString summaryText() const;
    int currentRow() const;

    const QString m_directory;
    const strategy::StateTable& m_stateTable;
    const QImage m_faceSheet;
    HistoryReader* m_reader{};
    QLabel* m_summary{};
    QLabel* m_problems{};
    QProgressBar* m_progress{};
    TrendGraph* m_graph{};
    QComboBox* m_graphSpan{};
    SideBySideOrStacked* m_figures{};  // the skill and the leaks
    QTableWidget* m_skill{};
    QTableWidget* m_leaks{};
    QTableView* m_table{};
    QCheckBox* m_listUnfinished{};
    QPushButton* m_open{};
    QPushButton* m_practise{};
    HistoryModel* m_model{};
    QSortFilterProxyModel* m_sorted{};
    // The history last read, and by row of the model the step of its game
    // on the graph, which draws the latest finished games alone: -1 for
    // another.
    coach::History m_history;
    bool m_unlisted{};  // the folder could not be listed
    std::vector<int> m_stepOfRow;
    std::vector<int> m_rowOfStep;
    std::unique_ptr<ReviewWindow> m_review;
    // The drill deck, read ahead as the history is: a drill opens at once.
    coach::DeckCache m_deckCache;
    std::unique_ptr<DrillWindow> m_drill;
};

} // namespace coach_view
