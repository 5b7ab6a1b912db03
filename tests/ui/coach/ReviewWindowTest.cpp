#include "ui/coach/CoachTexts.h"
#include "ui/coach/DiceStrip.h"
#include "ui/coach/ReviewWindow.h"
#include "ui/coach/TrendGraph.h"

#include "RecordedGames.h"
#include "ScreenReaderHears.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

using coach_view::ReviewWindow;
using coach_view::TrendGraph;
using coach_view::valueText;

// The review window of a game played through the desk, opened from the
// coach's window as a player opens it.
class ReviewWindowTest : public RecordedGameTest
{
public:
    void SetUp() override
    {
        RecordedGameTest::SetUp();
        playScriptedGame();
        ASSERT_TRUE(coachWindow->coach().review().has_value());
        reviewButton()->click();
        review = coachWindow->reviewWindow();
        ASSERT_NE(review, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(review));
    }

    QPushButton* reviewButton() const
    {
        return coachWindow->findChild<QPushButton*>(QStringLiteral("ReviewButton"));
    }
    QTableWidget* list() const { return review->findChild<QTableWidget*>(QStringLiteral("Decisions")); }
    TrendGraph* graph() const { return review->findChild<TrendGraph*>(QStringLiteral("Graph")); }

    // A part of a row of the position panel, as the coach's rows are read.
    QLabel* rowPart(const QString& row, const char* part) const
    {
        QWidget* shown = review->findChild<QWidget*>(row);
        return shown ? shown->findChild<QLabel*>(QLatin1String(part)) : nullptr;
    }
    QString rowText(const QString& row, const char* part) const
    {
        QLabel* label = rowPart(row, part);
        return label && label->isVisible() ? label->text() : QStringLiteral("(hidden)");
    }
    QImage rowPicture(const QString& row) const
    {
        return rowPart(row, "Picture")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }

    const std::vector<coach::Decision>& decisions() const { return review->review().decisions; }

    // The dice of each decision as the record holds them: the rolls of its
    // turns, in order.
    std::vector<rules::Dice> recordedRolls() const
    {
        std::vector<rules::Dice> rolls;
        for (const game::PlayedTurn& turn : lastRecord().turns)
            for (const game::PlayedRoll& roll : turn.rolls)
                rolls.push_back(roll.faces);
        return rolls;
    }

    // The panel shows the decision's position: its turn and roll, the dice
    // as recorded, the choice made and the best with their values, and the
    // top five as the live coach ranks them.
    void expectPositionOf(std::size_t index)
    {
        SCOPED_TRACE(testing::Message() << "decision " << index);
        const coach::Decision& decision = decisions()[index];
        const rules::Dice recorded = recordedRolls()[index];
        EXPECT_EQ(decision.position.dice, recorded);
        EXPECT_EQ(review->current(), static_cast<int>(index));
        EXPECT_EQ(graph()->current(), static_cast<int>(index));
        EXPECT_EQ(list()->currentRow(), static_cast<int>(index));
        EXPECT_TRUE(labelText(*review, QStringLiteral("Heading"))
                        .startsWith(QStringLiteral("Turn %1, roll %2: ").arg(decision.turn).arg(3 - decision.position.rollsLeft)));
        EXPECT_EQ(rowPicture(QStringLiteral("Rolled")),
                  coach_view::drawDiceStrip(desk->dieFaceSheet(), recorded, {}).convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(rowText(QStringLiteral("Chosen"), "Value"), valueText(decision.chosen.expectedTotal));
        EXPECT_EQ(rowText(QStringLiteral("Best"), "Value"), valueText(decision.best.expectedTotal));
        EXPECT_EQ(rowText(QStringLiteral("DecisionCost"), "Value"), valueText(decision.cost()));
        EXPECT_EQ(rowText(QStringLiteral("DecisionCost"), "Middle"), coach_view::classText(decision.decisionClass()));
        const std::vector<strategy::Choice> ranked = strategy::advise(*sharedWholeGameTable(), decision.position);
        for (std::size_t rank = 1; rank <= coach_view::TopChoiceCount; ++rank)
            EXPECT_EQ(rowText(QStringLiteral("Option%1").arg(rank), "Value"), valueText(ranked[rank - 1].expectedTotal))
                << "option " << rank;
    }

    ReviewWindow* review{};
};

using ReviewButtonTest = RecordedGameTest;

// The button shows only once the coach has reviewed a finished game, and
// goes with the next game.
TEST_F(ReviewButtonTest, OffersTheReviewOnlyOnceTheGameIsOver)
{
    QPushButton* button = coachWindow->findChild<QPushButton*>(QStringLiteral("ReviewButton"));
    startTurnWith({6, 1, 6, 3, 6});
    settle();
    EXPECT_FALSE(button->isVisible());
    chooseNewGame();
    playScriptedGame();
    EXPECT_TRUE(button->isVisible());
    chooseNewGame();
    settle();
    EXPECT_FALSE(button->isVisible());
}

// The window lists every decision of the game with its turn, roll, what
// was chosen and what was best, its cost and class, and sums the game up
// as the coach did: par at the start + luck - cost = the desk's total.
TEST_F(ReviewWindowTest, ListsEveryDecisionAndSumsTheGameUp)
{
    const coach::Review& live = *coachWindow->coach().review();
    ASSERT_EQ(decisions().size(), 18u);
    EXPECT_TRUE(review->windowTitle().startsWith(QStringLiteral("Review of the game of ")));
    EXPECT_EQ(labelText(*review, QStringLiteral("ParAtStartValue")), valueText(live.parAtStart));
    EXPECT_EQ(labelText(*review, QStringLiteral("LuckValue")), coach_view::signedText(live.luck));
    EXPECT_EQ(labelText(*review, QStringLiteral("CostValue")), valueText(live.cost));
    EXPECT_EQ(labelText(*review, QStringLiteral("FinalTotalValue")), QString::number(state().GrandTotal));
    EXPECT_EQ(labelText(*review, QStringLiteral("AccuracyValue")), coach_view::accuracyText(live.accuracy));

    ASSERT_EQ(list()->rowCount(), 18);
    const std::vector<int> expectedRolls{1, 2, 1, 2, 3};
    for (int row = 0; row < list()->rowCount(); ++row) {
        SCOPED_TRACE(row);
        const coach::Decision& decision = live.decisions[static_cast<std::size_t>(row)];
        const auto cellText = [&](int column) { return list()->item(row, column)->text(); };
        EXPECT_EQ(cellText(0), QString::number(decision.turn));
        EXPECT_EQ(cellText(1), QString::number(row < 5 ? expectedRolls[static_cast<std::size_t>(row)] : 1));
        EXPECT_EQ(cellText(2), coach_view::actionText(decision.chosen));
        EXPECT_EQ(cellText(3), coach_view::actionText(decision.best));
        EXPECT_EQ(cellText(4), valueText(decision.cost()));
        EXPECT_EQ(cellText(5), coach_view::classText(decision.decisionClass()));
    }
    EXPECT_EQ(list()->item(0, 2)->text(), QStringLiteral("keep 6 6 6")) << "the first choice kept the sixes";
    EXPECT_EQ(list()->item(4, 2)->text(), QStringLiteral("score Dues (2)"));
}

// Right and Left step through the decisions, from the first to the last
// and no further, whichever control has the focus; each step shows its
// position as the record holds it. Escape closes the window.
TEST_F(ReviewWindowTest, StepsWithTheArrowKeys)
{
    expectPositionOf(0);
    QTest::keyClick(review, Qt::Key_Left);
    expectPositionOf(0);
    list()->setFocus();
    for (std::size_t index = 1; index < decisions().size(); ++index) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : review, Qt::Key_Right);
        expectPositionOf(index);
    }
    QTest::keyClick(review, Qt::Key_Right);
    expectPositionOf(decisions().size() - 1);
    QTest::keyClick(review, Qt::Key_Left);
    expectPositionOf(decisions().size() - 2);
    QTest::keyClick(list(), Qt::Key_Escape);
    EXPECT_FALSE(review->isVisible());
}

// A click on the graph or on a row of the list steps to that decision.
TEST_F(ReviewWindowTest, StepsToTheDecisionClickedOnTheGraphOrTheList)
{
    for (const std::size_t index : {4u, 1u, 17u, 2u}) {
        QTest::mouseClick(graph(), Qt::LeftButton, {}, QPoint(graph()->stepX(static_cast<int>(index)), 40));
        expectPositionOf(index);
    }
    for (const int row : {3, 0, 12}) {
        const QRect cell = list()->visualItemRect(list()->item(row, 2));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
        expectPositionOf(static_cast<std::size_t>(row));
    }
}

// The graph has a step for each decision: the expected total after it,
// the luck of its roll and its cost in its class's colour.
TEST_F(ReviewWindowTest, GraphsEveryDecision)
{
    const std::vector<coach_view::TrendPoint>& points = graph()->points();
    ASSERT_EQ(points.size(), decisions().size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(points[i].value, decisions()[i].valueAfterChoice());
        EXPECT_DOUBLE_EQ(points[i].luck, decisions()[i].luck);
        EXPECT_DOUBLE_EQ(points[i].cost, decisions()[i].cost());
        EXPECT_EQ(points[i].costColor, coach_view::classColor(decisions()[i].decisionClass()));
    }
}

// A screen reader finds a window named by its caption, the graph as a
// chart that describes the decision in view, the list as a table, and
// every number by name.
TEST_F(ReviewWindowTest, IsReadableThroughAccessibility)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(review);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), review->windowTitle());

    review->step(4);
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(graph());
    EXPECT_EQ(chart->role(), QAccessible::Chart);
    EXPECT_EQ(chart->text(QAccessible::Name), QStringLiteral("Expected final total over the game"));
    const QString description = chart->text(QAccessible::Description);
    EXPECT_TRUE(description.startsWith(QStringLiteral("Decision 5 of 18, Turn 2, roll 3: "))) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("cost %1").arg(valueText(decisions()[4].cost()))))
        << description.toStdString();

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list());
    EXPECT_EQ(table->role(), QAccessible::Table);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 18);
    EXPECT_EQ(table->tableInterface()->cellAt(4, 2)->text(QAccessible::Name), QStringLiteral("score Dues (2)"));

    // The sheet's one misspelling is shown as it stands and read as meant.
    int misspelt = 0;
    for (int row = 0; row < list()->rowCount(); ++row)
        for (int column = 0; column < list()->columnCount(); ++column) {
            const QString shown = list()->item(row, column)->text();
            misspelt += shown.contains(u"Tow Pair Same Color");
            EXPECT_EQ(table->tableInterface()->cellAt(row, column)->text(QAccessible::Name),
                      QString(shown).replace(QStringLiteral("Tow Pair"), QStringLiteral("Two Pair")));
        }
    EXPECT_GT(misspelt, 0) << "the scripted game never names the box";

    // Each term of the sum reads as its caption and its value.
    for (const char* name : {"ParAtStart", "Luck", "Cost", "FinalTotal", "Accuracy"}) {
        QWidget* const term = review->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(term, nullptr) << name;
        const QString value = review->findChild<QLabel*>(QLatin1String(name) + QStringLiteral("Value"))->text();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(term)->text(QAccessible::Name),
                  rowText(QLatin1String(name), "Caption") + QStringLiteral(": ") + value)
            << name;
    }
}

// Tab goes from the graph to the list and on to the position, which a
// screen reader reads whole as it gets the focus: the decision's heading
// and each row, anew at each step that Right makes while it keeps the focus.
TEST_F(ReviewWindowTest, ReachesThePositionByTabAndReadsItWhole)
{
    review->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(review));
    graph()->setFocus();
    QTest::keyClick(graph(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), list());
    QTest::keyClick(list(), Qt::Key_Tab);
    QWidget* const position = review->findChild<QWidget*>(QStringLiteral("Position"));
    EXPECT_EQ(QApplication::focusWidget(), position);
    // The eye sees where the focus is too: the panel is framed in the
    // focus colour while it has the focus, and only then.
    const QColor focusColour = position->palette().color(QPalette::Highlight);
    const auto framed = [&] {
        const QImage shown = position->grab().toImage();
        return shown.pixelColor(0, shown.height() / 2) == focusColour
               && shown.pixelColor(shown.width() / 2, 0) == focusColour;
    };
    EXPECT_TRUE(framed());
    QTest::keyClick(position, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), position);
    EXPECT_FALSE(framed());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), position);

    ScreenReaderHears screenReader;
    for (int step = 1; step <= 4; ++step)
        QTest::keyClick(position, Qt::Key_Right);
    ASSERT_EQ(review->current(), 4);
    EXPECT_EQ(QApplication::focusWidget(), position);
    EXPECT_FALSE(screenReader.heard(QAccessible::Focus, list()))
        << "a screen reader is not told that the focus went to the list";
    EXPECT_TRUE(screenReader.heardRetold(position)) << "a screen reader reads the position anew";
    EXPECT_FALSE(screenReader.heardRenewed(graph())) << "only what has the focus is read anew";
    const QString read = QAccessible::queryAccessibleInterface(position)->text(QAccessible::Description);
    EXPECT_TRUE(read.startsWith(QStringLiteral("Turn 2, roll 3: no roll left. Rolled: "))) << read.toStdString();
    const coach::Decision& decision = decisions()[4];
    for (const QString& part : {QStringLiteral(". Chosen: Dues (2), %1. ").arg(valueText(decision.chosen.expectedTotal)),
                                QStringLiteral(". Luck: ") + rowText(QStringLiteral("RollLuck"), "Value"),
                                QStringLiteral(". Top five: 1: ")})
        EXPECT_TRUE(read.contains(part)) << part.toStdString() << " in " << read.toStdString();
}

} // namespace
