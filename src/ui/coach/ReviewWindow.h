#pragma once

#include "core/coach/Review.h"
#include "ui/coach/CoachRow.h"
#include "ui/coach/DecisionFilter.h"
#include "ui/coach/ExplanationSource.h"

#include <QDateTime>
#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace coach_view {

class ExplanationView;
class RetryWindow;
class SideBySideOrStacked;
class TrendGraph;
struct TrendKey;

// The legend of a graph whose costs are coloured by class: the par, the
// luck, then each class.
std::vector<TrendKey> classKeys(const QString& parText);

// The review of one game: the sum that makes its final total and its
// accuracy (of an unfinished game, what it was worth when it stopped, and
// a note that says so); a graph of the expected final total over its decisions, with
// the luck of each roll and the cost of each choice in the colour of its
// class; the list of the decisions; and the position of the decision in
// view as the live coach showed it: the dice, what was chosen, the best
// choice and the top five with what each costs, the choice made marked
// among them, or below them with its rank ("12th of 31"). Left and Right,
// a click on the graph or on a row step to a decision, N and P to the next
// and the previous mistake or blunder; "Mistakes only" shows those alone in
// the list and the graph. Below the top five, the explanation of the choice
// made beside the best, once the source of explanations has its breakdown.
// "Retry" puts the decision in view to the player
// again, its answer hidden. Escape closes the window. Tab reaches the
// graph, the list and the position, each of which a screen reader reads
// whole, then the filter and "Retry".
class ReviewWindow : public QWidget
{
    Q_OBJECT

public:
    // The table must outlive the window: it values the top five; so must
    // the source of explanations, which the window asks for them. The game
    // is named by when it started, when that is known.
    ReviewWindow(coach::Review review, const QDateTime& started, const strategy::StateTable& table,
                 QImage faceSheet, ExplanationSource& explanations = ExplanationSource::program(), QWidget* parent = nullptr);
    ~ReviewWindow() override;

    const coach::Review& review() const { return m_review; }
    // The decision in view, by its index in the review; -1 without decisions.
    int current() const { return m_current; }
    void step(int index);
    // The retry last opened, while it is open.
    RetryWindow* retryWindow() const { return m_retry.get(); }

private:
    // The rows of the position, by what they show.
    enum PositionRow { Rolled, Chosen, Best, Cost, Luck, PositionRowCount };

    void addUnfinishedNote(QVBoxLayout& layout);
    void addTotals(QVBoxLayout& layout);
    void addGraph(QVBoxLayout& layout);
    void addDecisionList(SideBySideOrStacked& layout);
    void addPosition(SideBySideOrStacked& layout);
    void showPosition(const coach::Decision& decision);
    void addRetryControls(QVBoxLayout& layout);
    void showSteps();
    void setMistakesOnly(bool mistakesOnly);
    void retry();
    void showTopFive(const coach::Decision& decision, const std::vector<strategy::Choice>& choices);
    void showExplanation();
    QString stepDescription(int index) const;
    QString positionReading() const;

    const coach::Review m_review;
    const coach::Valuation m_valuation;
    const QImage m_faceSheet;
    TrendGraph* m_graph{};
    QTableWidget* m_list{};
    QWidget* m_panel{};
    QLabel* m_heading{};
    std::vector<CoachRow> m_positionRows;  // by PositionRow
    std::vector<CoachRow> m_topFive;
    CoachRow m_chosenBelow;  // the choice made, when it is not among the five
    std::size_t m_topShown{};
    ExplanationSource& m_explanations;
    ExplanationView* m_explanation{};
    int m_current{-1};
    DecisionFilter m_filter;
    QCheckBox* m_mistakesOnly{};
    QPushButton* m_retryButton{};
    std::unique_ptr<RetryWindow> m_retry;
};

} // namespace coach_view
