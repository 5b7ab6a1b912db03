#include "ui/coach/CoachTexts.h"
#include "ui/coach/DiceStrip.h"
#include "ui/coach/ReviewWindow.h"
#include "ui/coach/TrendGraph.h"

#include "RecordedGames.h"
#include "ScreenReaderHears.h"
#include "support/OffscreenScreen.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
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
        for (std::size_t rank = 1; rank <= coach_view::TopChoiceCount; ++rank) {
            const QString option = QStringLiteral("Option%1").arg(rank);
            EXPECT_EQ(rowText(option, "Value"), valueText(ranked[rank - 1].expectedTotal)) << "option " << rank;
            EXPECT_EQ(rowText(option, "Cost"),
                      coach_view::costText(ranked.front().expectedTotal - ranked[rank - 1].expectedTotal))
                << "option " << rank;
        }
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
    const QDateTime started = recorder->record().started;
    ASSERT_LT(started, GamesStarted.addDays(1));
    EXPECT_EQ(review->windowTitle().toStdString(),
              "Review of the game of " + QLocale().toString(started, QLocale::ShortFormat).toStdString())
        << "named by when the game started";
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

// The class's swatch keeps its colour in the chosen row, which the style
// would tint as it tints an icon, as in every other row.
TEST_F(ReviewWindowTest, KeepsTheClassSwatchInItsColourOnTheChosenRow)
{
    for (const int row : {0, 3}) {
        SCOPED_TRACE(row);
        review->step(row);
        ASSERT_TRUE(list()->item(row, 5)->isSelected());
        const QImage shown = list()->viewport()->grab().toImage();
        const auto swatchPixels = [&](int inRow) {
            const QColor colour =
                coach_view::classColor(decisions()[static_cast<std::size_t>(inRow)].decisionClass());
            const QRect cell = list()->visualItemRect(list()->item(inRow, 5));
            int count = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    count += shown.pixelColor(x, y) == colour;
            return count;
        };
        EXPECT_GE(swatchPixels(row), 12 * 12) << "the chosen row";
        EXPECT_EQ(swatchPixels(row), swatchPixels(row + 1)) << "as in the row below";
    }
}

// At 800 pixels wide, and with a scroll bar beside the list as a game of
// more decisions than it shows has, the list reads whole: each header and
// each cell of the turn, roll, cost and class fits its column, the class
// column lies wholly in view, and a choice too long for its column is whole
// in its tool tip.
TEST_F(ReviewWindowTest, ReadsEveryColumnWholeAt800PixelsWide)
{
    const OffscreenScreen screen({1280, 1024});
    QTableWidget* const decisions = list();
    decisions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    review->resize(800, 600);
    QTest::qWait(50);
    ASSERT_EQ(review->width(), 800);
    ASSERT_TRUE(decisions->verticalScrollBar()->isVisible());
    const QHeaderView* const header = decisions->horizontalHeader();
    const QFontMetrics headerFont = header->fontMetrics();
    const QFontMetrics cellFont = decisions->fontMetrics();
    const int viewport = decisions->viewport()->width();
    for (int column = 0; column < decisions->columnCount(); ++column) {
        SCOPED_TRACE(column);
        const QString heading = decisions->horizontalHeaderItem(column)->text();
        EXPECT_GE(header->sectionSize(column), headerFont.horizontalAdvance(heading)) << heading.toStdString();
        EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), viewport)
            << heading.toStdString() << " reaches past the list";
        for (int row = 0; row < decisions->rowCount(); ++row) {
            const QTableWidgetItem* const item = decisions->item(row, column);
            const int needed = cellFont.horizontalAdvance(item->text()) + (item->icon().isNull() ? 0 : 16);
            if (column == 2 || column == 3)
                EXPECT_EQ(item->toolTip(), item->text());
            else
                EXPECT_GE(header->sectionSize(column), needed) << item->text().toStdString() << " is cut";
        }
    }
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

// The choice made is marked among the top five, and read so; when it is
// not among them, it is shown below them with its rank and its cost, and
// read with the panel.
TEST_F(ReviewWindowTest, ShowsTheChoiceMadeAmongTheFiveOrBelowThemWithItsRank)
{
    int among = 0;
    int below = 0;
    for (std::size_t index = 0; index < decisions().size(); ++index) {
        SCOPED_TRACE(index);
        review->step(static_cast<int>(index));
        const coach::Decision& decision = decisions()[index];
        const std::vector<strategy::Choice> ranked = strategy::advise(*sharedWholeGameTable(), decision.position);
        const std::size_t rank = *strategy::rankOf(ranked, decision.chosen);
        for (std::size_t option = 1; option <= coach_view::TopChoiceCount; ++option) {
            QWidget* const row = review->findChild<QWidget*>(QStringLiteral("Option%1").arg(option));
            EXPECT_EQ(row->accessibleName().endsWith(QStringLiteral(", the choice made")), option == rank) << option;
        }
        QWidget* const shownBelow = review->findChild<QWidget*>(QStringLiteral("ChosenBelow"));
        const QString panel = review->findChild<QWidget*>(QStringLiteral("Position"))->accessibleDescription();
        if (rank <= coach_view::TopChoiceCount) {
            ++among;
            EXPECT_TRUE(shownBelow == nullptr || !shownBelow->isVisible());
            EXPECT_FALSE(panel.contains(QStringLiteral("The choice made: "))) << panel.toStdString();
            continue;
        }
        ++below;
        ASSERT_NE(shownBelow, nullptr);
        EXPECT_TRUE(shownBelow->isVisible());
        EXPECT_EQ(rowText(QStringLiteral("ChosenBelow"), "Caption"), coach_view::rankText(rank, ranked.size()));
        EXPECT_EQ(rowText(QStringLiteral("ChosenBelow"), "Cost"), coach_view::costText(decision.cost()));
        EXPECT_EQ(rowText(QStringLiteral("ChosenBelow"), "Value"), valueText(decision.chosen.expectedTotal));
        EXPECT_TRUE(panel.contains(QStringLiteral("The choice made: %1: ").arg(coach_view::rankText(rank, ranked.size()))))
            << panel.toStdString();
    }
    EXPECT_GT(among, 0) << "the scripted game makes no choice among the five";
    EXPECT_GT(below, 0) << "the scripted game makes no choice below the five";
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
