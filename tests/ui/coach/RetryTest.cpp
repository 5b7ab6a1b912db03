// The review's way to its mistakes, N and P and the filter, and the retry
// of a decision through its real controls.
#include "ui/coach/CoachTexts.h"
#include "ui/coach/DecisionFilter.h"
#include "ui/coach/ReviewWindow.h"
#include "ui/coach/RetryWindow.h"
#include "ui/coach/TrendGraph.h"
#include "ui/desk/Spoken.h"

#include "RecordedGames.h"
#include "RetryControls.h"
#include "ScreenReaderHears.h"

#include <QTableWidget>

#include <functional>

namespace {

using coach_view::RetryPanel;
using coach_view::valueText;
using By = RetryControls::By;

// The review of the scripted game, opened from the coach's window, with
// the announcements heard.
class RetryTest : public RecordedGameTest
{
public:
    void SetUp() override
    {
        RecordedGameTest::SetUp();
        review = reviewScriptedGame();
        ASSERT_NE(review, nullptr);
        for (std::size_t index = 0; index < decisions().size(); ++index)
            if (decisions()[index].decisionClass() >= coach::DecisionClass::Mistake)
                mistakes.push_back(static_cast<int>(index));
        ASSERT_GE(mistakes.size(), 3u) << "the scripted game makes mistakes";
        ASSERT_LT(mistakes.size(), decisions().size()) << "and not only mistakes";
    }

    const std::vector<coach::Decision>& decisions() const { return review->review().decisions; }
    QTableWidget* list() const { return review->findChild<QTableWidget*>(QStringLiteral("Decisions")); }
    coach_view::TrendGraph* graph() const { return review->findChild<coach_view::TrendGraph*>(QStringLiteral("Graph")); }
    QCheckBox* filter() const { return review->findChild<QCheckBox*>(QStringLiteral("MistakesOnly")); }

    void press(Qt::Key key) const { QTest::keyClick(QApplication::focusWidget(), key); }

    // The first mistake or blunder of which the test holds; -1 when none.
    int firstMistake(const std::function<bool(const coach::Decision&)>& test) const
    {
        for (const int index : mistakes)
            if (test(decisions()[static_cast<std::size_t>(index)]))
                return index;
        return -1;
    }

    // Opens the retry of the decision from the review, as the player does.
    RetryPanel* retry(int index)
    {
        review->step(index);
        QTest::mouseClick(review->findChild<QPushButton*>(QStringLiteral("RetryButton")), Qt::LeftButton);
        coach_view::RetryWindow* window = review->retryWindow();
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window->panel();
    }

    static QString cellText(const QTableWidget& table, int row, int column)
    {
        const QTableWidgetItem* item = table.item(row, column);
        return item ? item->text() : QStringLiteral("(none)");
    }

    coach_view::ReviewWindow* review{};
    std::vector<int> mistakes;
    AnnouncementsHeard announcements;
};

// N goes from mistake to mistake, skipping the other decisions, and stays
// on the last; P goes back to the first, and no further.
TEST_F(RetryTest, NAndPJumpBetweenTheMistakes)
{
    list()->setFocus();
    ASSERT_EQ(review->current(), 0);
    ASSERT_EQ(mistakes.front(), 0) << "the game opens with a mistake";
    std::vector<int> visited{review->current()};
    for (std::size_t jump = 1; jump < mistakes.size(); ++jump) {
        press(Qt::Key_N);
        visited.push_back(review->current());
    }
    EXPECT_EQ(visited, mistakes);
    press(Qt::Key_N);
    EXPECT_EQ(review->current(), mistakes.back());
    for (std::size_t jump = mistakes.size() - 1; jump-- > 0;) {
        press(Qt::Key_P);
        EXPECT_EQ(review->current(), mistakes[jump]);
    }
    press(Qt::Key_P);
    EXPECT_EQ(review->current(), mistakes.front());
    EXPECT_EQ(list()->currentRow(), mistakes.front());
}

// "Mistakes only" leaves the mistakes and blunders alone in the list and
// as the graph's steps; Left and Right and a click on the graph go among
// them. Unchecked, every decision is back.
TEST_F(RetryTest, TheFilterShowsTheMistakesAlone)
{
    review->step(1);
    ASSERT_TRUE(filter()->isEnabled());
    QTest::mouseClick(filter(), Qt::LeftButton, {}, QPoint(8, filter()->height() / 2));
    ASSERT_TRUE(filter()->isChecked());
    for (int row = 0; row < list()->rowCount(); ++row)
        EXPECT_EQ(list()->isRowHidden(row), std::ranges::find(mistakes, row) == mistakes.end()) << row;
    const std::vector<coach_view::TrendPoint>& points = graph()->points();
    ASSERT_EQ(points.size(), mistakes.size());
    for (std::size_t step = 0; step < points.size(); ++step)
        EXPECT_DOUBLE_EQ(points[step].cost, decisions()[static_cast<std::size_t>(mistakes[step])].cost()) << step;
    EXPECT_GE(review->current(), 1) << "the decision in view, hidden, gives way to the next mistake";
    EXPECT_EQ(review->current(), *std::ranges::lower_bound(mistakes, 1));
    EXPECT_EQ(graph()->current(), static_cast<int>(std::ranges::find(mistakes, review->current()) - mistakes.begin()));

    review->step(mistakes.front());
    list()->setFocus();
    press(Qt::Key_Right);
    EXPECT_EQ(review->current(), mistakes[1]);
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(review->current(), mistakes[0]);
    QTest::mouseClick(graph(), Qt::LeftButton, {}, QPoint(graph()->stepX(2), 40));
    EXPECT_EQ(review->current(), mistakes[2]);

    QTest::mouseClick(filter(), Qt::LeftButton, {}, QPoint(8, filter()->height() / 2));
    EXPECT_EQ(graph()->points().size(), decisions().size());
    for (int row = 0; row < list()->rowCount(); ++row)
        EXPECT_FALSE(list()->isRowHidden(row)) << row;
    EXPECT_EQ(graph()->current(), mistakes[2]);
}

// Tab goes on from the position to the filter and to Retry, which a screen
// reader finds by their names, the filter as a check box with its state;
// the space bar on Retry opens the retry of the decision in view.
TEST_F(RetryTest, TheFilterAndRetryAreReachedByTab)
{
    QWidget* position = review->findChild<QWidget*>(QStringLiteral("Position"));
    position->setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), filter());
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(filter());
    EXPECT_EQ(box->role(), QAccessible::CheckBox);
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Mistakes only"));
    press(Qt::Key_Space);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(filter())->state().checked);
    press(Qt::Key_Tab);
    auto* retryButton = review->findChild<QPushButton*>(QStringLiteral("RetryButton"));
    EXPECT_EQ(QApplication::focusWidget(), retryButton);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(retryButton)->text(QAccessible::Name), QStringLiteral("Retry"));
    press(Qt::Key_Space);
    ASSERT_NE(review->retryWindow(), nullptr);
    EXPECT_TRUE(review->retryWindow()->isVisible());
    EXPECT_EQ(review->retryWindow()->windowTitle(),
              QStringLiteral("Retry of turn %1, roll %2")
                  .arg(decisions()[static_cast<std::size_t>(review->current())].turn)
                  .arg(3 - decisions()[static_cast<std::size_t>(review->current())].position.rollsLeft));
}

// The filter's rule, on a game of known classes: which decisions are
// shown, and where each way leads from one shown and from one hidden.
TEST(DecisionFilter, GoesAmongTheDecisionsShown)
{
    // Costs of exact, mistake, inaccuracy, blunder, exact, mistake.
    std::vector<coach::Decision> decisions(6);
    const double costs[] = {0, 3, 1, 12, 0, 2};
    for (std::size_t i = 0; i < decisions.size(); ++i) {
        decisions[i].best.expectedTotal = 100;
        decisions[i].chosen.expectedTotal = 100 - costs[i];
    }
    coach_view::DecisionFilter filter(decisions);
    EXPECT_EQ(filter.shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(filter.nextMistake(1), 3);
    EXPECT_EQ(filter.nextMistake(5), std::nullopt);
    EXPECT_EQ(filter.previousMistake(3), 1);
    EXPECT_EQ(filter.previousMistake(1), std::nullopt);
    filter.setMistakesOnly(true);
    EXPECT_EQ(filter.shown(), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(filter.placeOf(3), 1);
    EXPECT_EQ(filter.placeOf(2), -1);
    EXPECT_EQ(filter.shownBeside(2, +1), 3);
    EXPECT_EQ(filter.shownBeside(2, -1), 1);
    EXPECT_EQ(filter.shownBeside(0, -1), 1) << "before the first shown, the first";
    EXPECT_EQ(filter.shownBeside(5, +1), 5);
    EXPECT_EQ(filter.shownBeside(1, -1), 1);
}

// Retried and answered with the best choice, by keys, a keep is graded
// exact at no cost, ranked first of the top five, and the grade is said.
TEST_F(RetryTest, TheBestKeepByKeysIsGradedExact)
{
    const int index = firstMistake(
        [](const coach::Decision& decision) { return decision.best.action.kind == strategy::ActionKind::Rethrow; });
    ASSERT_GE(index, 0) << "a keep was best at a mistake";
    const coach::Decision& decision = decisions()[static_cast<std::size_t>(index)];
    RetryPanel* panel = retry(index);
    ASSERT_NE(panel, nullptr);
    RetryControls hands(*panel);
    EXPECT_FALSE(hands.throwButton()->isEnabled()) << "no die is marked yet";
    announcements.said.clear();
    hands.take(decision.best.action, By::Keys);

    ASSERT_TRUE(panel->grade());
    const coach::Grade& grade = *panel->grade();
    EXPECT_EQ(grade.decisionClass(), coach::DecisionClass::Exact);
    EXPECT_DOUBLE_EQ(grade.cost(), 0.0);
    EXPECT_EQ(grade.rank, 1);
    EXPECT_EQ(grade.best.expectedTotal, decision.best.expectedTotal) << "valued as the review values it";
    auto* topFive = panel->findChild<QTableWidget*>(QStringLiteral("TopFive"));
    ASSERT_EQ(topFive->rowCount(), 5);
    EXPECT_EQ(cellText(*topFive, 0, 0), QStringLiteral("1 (yours)"));
    EXPECT_EQ(cellText(*topFive, 0, 1), coach_view::actionText(decision.best));
    EXPECT_EQ(cellText(*topFive, 0, 3), QStringLiteral("0.00"));
    EXPECT_EQ(cellText(*topFive, 1, 3), valueText(grade.best.expectedTotal - grade.ranked[1].expectedTotal));
    EXPECT_TRUE(announcements.said.contains(QStringLiteral("Exact, cost 0.00. Best: %1, %2")
                                  .arg(coach_view::actionText(decision.best), valueText(decision.best.expectedTotal))))
        << announcements.said.join(u'|').toStdString();
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        EXPECT_FALSE(hands.die(slot)->isEnabled()) << "the answer is given";
}

// Retried and answered by a click with the box scored in the game, the
// answer costs what the game's choice cost, in its class; below the top
// five comes the choice with its rank. Escape leaves the retry.
TEST_F(RetryTest, TheGamesOwnMistakeByAClickIsGradedAsInTheReview)
{
    const int index =
        firstMistake([](const coach::Decision& decision) { return decision.action.kind == strategy::ActionKind::Fix; });
    ASSERT_GE(index, 0) << "a box was scored at a mistake";
    const coach::Decision& decision = decisions()[static_cast<std::size_t>(index)];
    RetryPanel* panel = retry(index);
    ASSERT_NE(panel, nullptr);
    RetryControls hands(*panel);
    const bool rollsLeft = decision.position.rollsLeft > 0;
    EXPECT_EQ(hands.throwButton()->isVisible(), rollsLeft);
    EXPECT_EQ(hands.die(1)->isEnabled(), rollsLeft);
    hands.take(decision.action, By::Clicks);

    ASSERT_TRUE(panel->grade());
    const coach::Grade& grade = *panel->grade();
    EXPECT_DOUBLE_EQ(grade.cost(), decision.cost());
    EXPECT_EQ(grade.decisionClass(), decision.decisionClass());
    EXPECT_GT(grade.rank, 1);
    auto* topFive = panel->findChild<QTableWidget*>(QStringLiteral("TopFive"));
    const int shown = std::min<int>(5, static_cast<int>(grade.ranked.size()));
    ASSERT_EQ(topFive->rowCount(), grade.rank > shown ? shown + 1 : shown);
    const int yourRow = grade.rank > shown ? shown : grade.rank - 1;
    EXPECT_EQ(cellText(*topFive, yourRow, 0), QStringLiteral("%1 (yours)").arg(grade.rank));
    EXPECT_EQ(cellText(*topFive, yourRow, 1), coach_view::actionText(decision.chosen));
    EXPECT_EQ(cellText(*topFive, yourRow, 3), valueText(decision.cost()));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(review->retryWindow()->isVisible());
    EXPECT_TRUE(review->isVisible());
}

// The position shows the sheet as it stood: each box fixed before the
// decision with its score, the others open, the totals; and the open
// boxes to score with what these dice make in them.
TEST_F(RetryTest, ShowsTheSheetAsItStood)
{
    const int index = mistakes.back();
    const coach::Decision& decision = decisions()[static_cast<std::size_t>(index)];
    RetryPanel* panel = retry(index);
    ASSERT_NE(panel, nullptr);
    const coach::GameRecord record = lastRecord();
    for (int box = 0; box < game::SheetBoxCount; ++box) {
        SCOPED_TRACE(box);
        const auto fixed = std::ranges::find_if(record.turns.begin(), record.turns.begin() + (decision.turn - 1),
                                                [box](const game::PlayedTurn& turn) { return turn.box == box; });
        const bool isFixed = fixed != record.turns.begin() + (decision.turn - 1);
        QWidget* row = panel->findChild<QWidget*>(QStringLiteral("Sheet%1").arg(box + 1));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("Value"))->text(),
                  isFixed ? QString::number(fixed->score) : QStringLiteral("open"));
        EXPECT_EQ(RetryControls(*panel).rowOf(box) >= 0, !isFixed);
    }
    const game::Totals totals = game::totalsOf(decision.position.numberTotal, decision.position.velmoTotal);
    EXPECT_EQ(labelText(*panel->findChild<QWidget*>(QStringLiteral("SheetGameTotal")), QStringLiteral("Value")),
              QString::number(totals.GameTotal));
    const rules::Potentials potentials = rules::evaluateHand(decision.position.dice);
    QListWidget* boxes = RetryControls(*panel).boxes();
    for (int row = 0; row < boxes->count(); ++row) {
        const int box = boxes->item(row)->data(Qt::UserRole).toInt();
        EXPECT_EQ(boxes->item(row)->text(),
                  QStringLiteral("%1 (%2)").arg(QLatin1String(game::boxName(box))).arg(game::potentialOf(potentials, box)));
    }
}

// A screen reader reads the position whole as the retry opens, finds the
// dice as check boxes named by face and colour, checked once marked by a
// key (which it hears said), and Tab goes from the position through the
// dice and Throw to the open boxes; the answer takes the focus and reads
// the grade, the choices, the explanation and the top five.
TEST_F(RetryTest, IsReadableAndPlayableByKeys)
{
    const int index = firstMistake([](const coach::Decision& decision) { return decision.position.rollsLeft > 0; });
    ASSERT_GE(index, 0);
    const coach::Decision& decision = decisions()[static_cast<std::size_t>(index)];
    RetryPanel* panel = retry(index);
    ASSERT_NE(panel, nullptr);
    RetryControls hands(*panel);
    QWidget* position = panel->findChild<QWidget*>(QStringLiteral("Position"));
    EXPECT_EQ(QApplication::focusWidget(), position);
    const QString reading = QAccessible::queryAccessibleInterface(position)->text(QAccessible::Description);
    EXPECT_TRUE(reading.startsWith(QStringLiteral("Turn %1, roll %2: ").arg(decision.turn).arg(3 - decision.position.rollsLeft)))
        << reading.toStdString();
    QStringList dice;
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        dice << desk::spoken::die(decision.position.dice[slot]);
    EXPECT_TRUE(reading.contains(QStringLiteral(". Dice: ") + dice.join(QStringLiteral(", ")) + QStringLiteral(". Fixed: ")))
        << reading.toStdString();
    EXPECT_TRUE(reading.contains(QStringLiteral("Game Total: "))) << reading.toStdString();

    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        QAccessibleInterface* die = QAccessible::queryAccessibleInterface(hands.die(slot));
        EXPECT_EQ(die->role(), QAccessible::CheckBox);
        EXPECT_EQ(die->text(QAccessible::Name), desk::spoken::die(decision.position.dice[slot], u", "));
        EXPECT_FALSE(die->state().checked);
    }
    announcements.said.clear();
    press(Qt::Key_2);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(hands.die(2))->state().checked);
    EXPECT_EQ(announcements.said, QStringList{desk::spoken::mark(decision.position.dice[2], true)});
    EXPECT_TRUE(hands.throwButton()->isEnabled());
    press(Qt::Key_2);
    EXPECT_FALSE(hands.die(2)->isChecked());

    // Throw is left out until a die is marked.
    const std::vector<QWidget*> chain{hands.die(1), hands.die(2), hands.die(3), hands.die(4), hands.die(5), hands.boxes()};
    for (std::size_t step = 0; step < chain.size(); ++step) {
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), chain[step]) << "Tab " << step + 1;
    }

    hands.take(decision.action, By::Keys);
    QWidget* answer = panel->findChild<QWidget*>(QStringLiteral("Answer"));
    EXPECT_EQ(QApplication::focusWidget(), answer);
    const QString verdict = QAccessible::queryAccessibleInterface(answer)->text(QAccessible::Description);
    // The grade is said before the explanation, which comes last.
    ASSERT_GE(announcements.said.size(), 2);
    const QString grade = announcements.said[announcements.said.size() - 2];
    EXPECT_TRUE(verdict.startsWith(grade)) << verdict.toStdString() << " / " << grade.toStdString();
    EXPECT_TRUE(verdict.contains(QStringLiteral(". Top five: 1: "))) << verdict.toStdString();
    EXPECT_TRUE(verdict.endsWith(QStringLiteral("Your choice ranks %1 of %2.").arg(panel->grade()->rank).arg(panel->grade()->ranked.size())))
        << verdict.toStdString();
}

} // namespace
