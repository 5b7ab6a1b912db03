#pragma once

#include "core/coach/Exercise.h"
#include "ui/coach/CoachRow.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;

namespace coach_view {

class ExplanationSource;
class ExplanationView;
class FocusFramedPanel;
class SideBySideOrStacked;

// A decision put to the player again with the answer hidden: the dice as
// they lay and the sheet as it stood, its fixed boxes and totals, and the
// rolls left. The player throws again the dice marked (a click or the keys
// 1 to 5, then "Throw" or Enter), or scores one of the open boxes, listed
// with what they score for these dice (a click, or the arrow keys and
// Enter). The answer is graded as the review values a decision: its class
// and cost against the best choice. The panel then shows the verdict (the
// choice, the best one, the cost, and the choice made in the game), the
// explanation of the player's choice beside the best (or, when it is the
// best, the next best), and the top five with their values and costs, the
// player's choice marked among them or added below with its rank.
//
// A screen reader reads the position whole as it takes the focus, finds
// the dice as check boxes named by face and colour, checked while marked,
// hears the grade said and then the explanation, and reads the answer
// whole, which takes the focus. An explanation still being worked out is
// said once it comes, while its answer is in view.
// Enter that the panel does not use goes on to its window.
class RetryPanel : public QWidget
{
    Q_OBJECT

public:
    // The valuation must outlive the panel: it grades the answers; so must
    // the source of explanations.
    RetryPanel(const coach::Valuation& valuation, QImage faceSheet, ExplanationSource& explanations,
               QWidget* parent = nullptr);

    // Puts the decision, its answer hidden, and gives the position the focus.
    void pose(const coach::Exercise& exercise);
    // The grade of the answer given to the decision in view, once given.
    const std::optional<coach::Grade>& grade() const { return m_grade; }

signals:
    // The answer is graded and shown; its explanation is said after this.
    void answered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rows of the verdict, by what they show.
    enum VerdictRow { Yours, Best, Cost, InTheGame, VerdictRowCount };

    void addPosition(SideBySideOrStacked& layout);
    void addDice(QVBoxLayout& column);
    void addSheet(QVBoxLayout& column);
    void addChoices(SideBySideOrStacked& layout);
    void addAnswer();
    void showSheet();
    void showOpenBoxes();
    void toggleDie(int slot);
    void updateThrow();
    void throwMarked();
    void chooseBox(const QListWidgetItem* item);
    void answer(const strategy::Action& action);
    void showVerdict();
    void showTopFive();
    // The explanation of the answer, or that it is being worked out, and
    // the answer's reading with it.
    void showExplanation();
    QString positionReading() const;
    QString gradeText() const;

    const coach::Valuation& m_valuation;
    const QImage m_faceSheet;
    ExplanationSource& m_explanations;
    std::optional<coach::Exercise> m_exercise;
    std::optional<coach::Grade> m_grade;

    QLabel* m_heading{};
    FocusFramedPanel* m_position{};
    std::vector<QCheckBox*> m_dice;  // by slot, from 0
    QPushButton* m_throw{};
    QLabel* m_diceHint{};
    std::vector<CoachRow> m_sheetRows;  // the boxes in sheet order, then the totals
    QStackedWidget* m_choices{};
    QLabel* m_choicesHeading{};
    QListWidget* m_boxes{};
    FocusFramedPanel* m_answer{};
    std::vector<CoachRow> m_verdict;  // by VerdictRow
    ExplanationView* m_explanation{};
    QTableWidget* m_topFive{};
    QString m_topFiveReading;
};

} // namespace coach_view
