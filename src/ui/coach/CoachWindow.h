#pragma once

#include "core/coach/GameCoach.h"
#include "ui/coach/CoachRow.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <thread>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace coach {
class GameRecorder;
}

namespace coach_view {
class HistoryWindow;
class PracticeSwitches;
class ReviewWindow;
}

// The coach's window, beside the desk: what the coach tells about the game
// in play, live. It only reads the game. It redraws once the events of an
// action are through, so a click that changes many things redraws it once,
// and the frames of a roll never do.
//
// Its switches for practice hide the advice until the player has chosen,
// telling then how good the choice was, and have the desk ask before a
// choice that would be a blunder.
class CoachWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize ClientSize{370, 600};

    // The face sheet gives the dice their pictures.
    CoachWindow(const game::Game& game, QImage faceSheet, QWidget* parent = nullptr);
    ~CoachWindow() override;

    // A coach window beside the main window, shown without taking the focus
    // from it, computing its table meanwhile.
    static std::unique_ptr<CoachWindow> open(const game::Game& game, const QImage& faceSheet,
                                             const QWidget& mainWindow);

    // Computes the strategy table on a thread of its own; until it is done
    // the window says so. Closing the window stops the computation.
    void computeTable();
    // Gives the window a table computed elsewhere, as tests share one.
    void setTable(std::shared_ptr<const strategy::StateTable> table);

    const coach::GameCoach& coach() const { return m_coach; }

    // Where the games played with the coach are recorded, for the history.
    void setRecordsDirectory(const QString& directory) { m_recordsDirectory = directory; }

    // The review of the game just finished, once the coach has reviewed it.
    void openReview();
    // The history of the recorded games, read anew, once the table is there.
    void openHistory();
    // Tells, at the foot, when the recorder cannot write a game's record,
    // until every record kept meanwhile is written.
    void followRecorder(coach::GameRecorder& recorder);

    // Reads the switches for practice from the file, and keeps them there
    // as the player turns them. Until then they are the window's alone.
    void rememberPracticeIn(const QString& file);
    // The desk's question before "Shoot" acts: while the warning is on, a
    // choice that would be a blunder is asked about over the window given;
    // false when the player takes it back.
    bool confirmShoot(QWidget& over);

    // "Coach" for the desk's menu: shows the window again once the player
    // has closed it, over the desk and active.
    QAction* reopenAction() const { return m_reopen; }

    coach_view::ReviewWindow* reviewWindow() const { return m_reviewWindow.get(); }
    coach_view::HistoryWindow* historyWindow() const { return m_historyWindow.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The rows at the top, by what they show.
    enum Total { Par, Score, LastCost, TotalCost };

    void addButtons(QVBoxLayout& layout);
    // The message, or nothing once all is written again.
    void showRecordTrouble(const QString& message);
    void showAbove(QWidget& window) const;
    void reopen();
    QLabel* addSection(QVBoxLayout& layout, const QString& headingName, std::vector<coach_view::CoachRow>& rows,
                       std::size_t rowCount, int captionWidth);
    void scheduleRefresh();
    void refreshNow();
    void showTotals();
    void showAdvice();
    void showOpenBoxes();
    void showPending();
    void showRanked(const std::vector<strategy::Choice>& choices, std::size_t count);
    void showReview(const coach::Review& review);
    // With the advice hidden: the last choice made, its class, cost and
    // the best choice, until the next one.
    void showVerdict();
    // Says a choice just made to a screen reader, while the advice is hidden.
    void tellVerdict();
    QString headingText() const;
    coach_view::CoachRow& nextRow();
    void showListHeading(const QString& text);
    // A box with its score, or the dice with those to throw again ringed.
    void showChoice(coach_view::CoachRow& row, const strategy::Choice& choice) const;

    const game::Game& m_game;
    const QImage m_faceSheet;
    std::shared_ptr<const strategy::StateTable> m_table;
    coach::GameCoach m_coach;

    std::vector<coach_view::CoachRow> m_totalRows;  // by Total
    QLabel* m_heading{};
    QLabel* m_listHeading{};
    // Rows of advice, above the list heading, and rows of the list below it.
    std::vector<coach_view::CoachRow> m_adviceRows;
    std::vector<coach_view::CoachRow> m_listRows;
    std::size_t m_adviceUsed{};
    std::size_t m_listUsed{};
    QPushButton* m_reviewButton{};
    QPushButton* m_historyButton{};
    QLabel* m_recordTrouble{};
    coach_view::PracticeSwitches* m_practice{};
    std::size_t m_decisionsTold{};
    QAction* m_reopen{};
    bool m_refreshPending{};
    const QWidget* m_besideWindow{};
    bool m_placed{};
    QString m_recordsDirectory;
    // After the table, which they read.
    std::unique_ptr<coach_view::ReviewWindow> m_reviewWindow;
    std::unique_ptr<coach_view::HistoryWindow> m_historyWindow;

    // Last, so that it is stopped and joined before anything else goes.
    std::jthread m_computing;
};
