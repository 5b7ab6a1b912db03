#include "ui/coach/CoachWindow.h"
#include "ui/coach/DiceStrip.h"
#include "ui/desk/DeskFixture.h"

#include "ScreenReaderHears.h"
#include "support/FileInTheWay.h"
#include "support/SmallDisk.h"
#include "support/WholeGameTable.h"

#include "core/coach/GameRecorder.h"
#include "core/coach/RecordStore.h"
#include "core/strategy/GamePosition.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

using game::NumberSection;
using game::VelmoSection;
using strategy::ActionKind;
using strategy::Choice;

QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

// A desk with the coach's window beside it, sharing the table computed once.
// The window is read through its labels, as a player reads it.
class CoachWindowTest : public DeskTest
{
public:
    void SetUp() override
    {
        DeskTest::SetUp();
        coach = std::make_unique<CoachWindow>(desk->game(), desk->dieFaceSheet());
        coach->setTable(sharedWholeGameTable());
        coach->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(coach.get()));
    }

    void TearDown() override
    {
        coach.reset();
        DeskTest::TearDown();
    }

    // The labels show what the events so far have made of the game.
    void settle() { QCoreApplication::processEvents(); }

    QString labelText(const QString& name) const
    {
        const QLabel* found = coach->findChild<QLabel*>(name);
        return found ? found->text() : QStringLiteral("(no label %1)").arg(name);
    }

    // A row of the window by its name, or nothing while it is hidden.
    QWidget* row(const QString& name) const
    {
        QWidget* found = coach->findChild<QWidget*>(name);
        return found && found->isVisible() ? found : nullptr;
    }

    QString rowText(const QString& name, const char* part) const
    {
        QWidget* shown = row(name);
        return shown ? shown->findChild<QLabel*>(QLatin1String(part))->text() : QStringLiteral("(hidden)");
    }

    // What a screen reader reads of a row.
    QString reading(const QString& name) const
    {
        QWidget* shown = row(name);
        return shown ? QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name) : QStringLiteral("(hidden)");
    }

    std::vector<coach_view::RowWidget*> visibleRows() const
    {
        std::vector<coach_view::RowWidget*> rows;
        for (coach_view::RowWidget* shown : coach->findChildren<coach_view::RowWidget*>())
            if (shown->isVisible())
                rows.push_back(shown);
        return rows;
    }

    QImage rowPicture(const QString& name) const
    {
        return row(name)->findChild<QLabel*>(QStringLiteral("Picture"))->pixmap().toImage();
    }

    std::vector<Choice> engineAdvice() const
    {
        return strategy::advise(*sharedWholeGameTable(), *strategy::positionOf(state()));
    }

    QImage stripOf(const Choice& choice) const
    {
        const QImage strip = coach_view::drawDiceStrip(desk->dieFaceSheet(), strategy::positionOf(state())->dice,
                                                       choice.action.rethrow);
        return strip.convertToFormat(QImage::Format_RGB32);
    }

    // The box as velmo-coach names it, with its score.
    static QString boxText(const Choice& choice)
    {
        return QStringLiteral("%1 (%2)").arg(QLatin1String(game::boxName(choice.action.box))).arg(choice.score);
    }

    // Each option row shows the choice's picture or box and its value.
    void expectOptionRow(int rank, const Choice& choice)
    {
        const QString name = QStringLiteral("Option%1").arg(rank);
        SCOPED_TRACE(name.toStdString());
        ASSERT_NE(row(name), nullptr);
        EXPECT_EQ(rowText(name, "Value"), twoDecimals(choice.expectedTotal));
        if (choice.action.kind == ActionKind::Fix)
            EXPECT_EQ(rowText(name, "Middle"), boxText(choice));
        else
            EXPECT_EQ(rowPicture(name).convertToFormat(QImage::Format_RGB32), stripOf(choice));
    }

    // Every label shown has the height its contents need, within the window.
    void expectNothingSqueezed() const
    {
        for (const QLabel* shown : coach->findChildren<QLabel*>()) {
            if (!shown->isVisible())
                continue;
            const QString where = shown->parentWidget()->objectName() + u'/' + shown->objectName();
            const int needed = shown->wordWrap() ? shown->heightForWidth(shown->width()) : shown->sizeHint().height();
            EXPECT_GE(shown->height(), needed) << where.toStdString() << " is squeezed";
            EXPECT_TRUE(coach->rect().contains(QRect(shown->mapTo(coach.get(), QPoint()), shown->size())))
                << where.toStdString();
        }
    }

    std::unique_ptr<CoachWindow> coach;
};

struct FirstRollCase
{
    const char* what;
    std::vector<int> dice;
    bool aBoxBeatsEveryKeep;

    friend void PrintTo(const FirstRollCase& c, std::ostream* out) { *out << c.what; }
};

class CoachAdvice : public CoachWindowTest, public ::testing::WithParamInterface<FirstRollCase>
{};

// After the first roll the window shows what the engine advises for the
// position on the desk, which is what velmo-coach advise prints for it: the
// par, the best keep with the dice to throw again ringed, the best box when
// it beats every keep, and the top five.
TEST_P(CoachAdvice, ShowsTheEnginesAdviceForThePositionOnTheDesk)
{
    startTurnWith(GetParam().dice);
    settle();
    const std::vector<Choice> advice = engineAdvice();

    EXPECT_EQ(labelText(QStringLiteral("Heading")), QStringLiteral("Turn 1: two rolls left"));
    EXPECT_EQ(labelText(QStringLiteral("ParValue")), twoDecimals(advice.front().expectedTotal));
    const auto bestKeep = std::ranges::find(advice, ActionKind::Rethrow, [](const Choice& c) { return c.action.kind; });
    EXPECT_EQ(rowText(QStringLiteral("BestKeep"), "Value"), twoDecimals(bestKeep->expectedTotal));
    EXPECT_EQ(rowPicture(QStringLiteral("BestKeep")).convertToFormat(QImage::Format_RGB32), stripOf(*bestKeep));
    ASSERT_EQ(advice.front().action.kind == ActionKind::Fix, GetParam().aBoxBeatsEveryKeep);
    if (GetParam().aBoxBeatsEveryKeep) {
        EXPECT_EQ(rowText(QStringLiteral("BestBox"), "Middle"), boxText(advice.front()));
        EXPECT_EQ(rowText(QStringLiteral("BestBox"), "Value"), twoDecimals(advice.front().expectedTotal));
    } else {
        EXPECT_EQ(row(QStringLiteral("BestBox")), nullptr);
    }
    EXPECT_EQ(labelText(QStringLiteral("ListHeading")), QStringLiteral("Top five"));
    for (int rank = 1; rank <= 5; ++rank)
        expectOptionRow(rank, advice[static_cast<std::size_t>(rank - 1)]);
    EXPECT_EQ(row(QStringLiteral("Option6")), nullptr);
    EXPECT_EQ(row(QStringLiteral("Pending")), nullptr) << "nothing is marked after a roll";
}

INSTANTIATE_TEST_SUITE_P(
    FirstRolls, CoachAdvice,
    ::testing::Values(FirstRollCase{"three sixes and a star", {6, 1, 6, 3, 6}, false},
                      FirstRollCase{"a straight", {2, 3, 4, 5, 6}, false},
                      FirstRollCase{"five sixes", {6, 6, 6, 6, 6}, true}));

// From turn to turn, as rows change from boxes to dice and back, each row
// keeps the height its contents need.
TEST_F(CoachWindowTest, KeepsEveryRowWholeFromTurnToTurn)
{
    const std::vector<GameTurn> turns{{{6, 6, 6, 6, 6}, VelmoSection, 9},
                                      {{2, 2, 5, 5, 3}, NumberSection, 1},
                                      {{6, 5, 5, 1, 6}, NumberSection, 2},
                                      {{1, 2, 3, 4, 6}, VelmoSection, 3}};
    pressShoot();
    for (const GameTurn& turn : turns) {
        SCOPED_TRACE(testing::Message() << "dice " << ::testing::PrintToString(turn.dice));
        rollAndChoose(turn);
        settle();
        expectNothingSqueezed();
        clickLabel(turn.section, turn.box);
        clickDie(1);
        settle();
        expectNothingSqueezed();
        clickLabel(turn.section, turn.box);
        pressShoot();
    }
}

// Marking dice on the desk values the marked dice at once, as the engine
// values that keep; choosing a box values the box; unmarking clears it.
TEST_F(CoachWindowTest, ValuesWhatThePlayerMarksOrChooses)
{
    startTurnWith({6, 1, 6, 3, 6});
    const std::vector<Choice> advice = engineAdvice();
    clickDie(2);
    clickDie(4);
    settle();
    const auto markedKeep = std::ranges::find_if(advice, [](const Choice& c) {
        return c.action.kind == ActionKind::Rethrow && c.action.rethrow == rules::OneBased<bool, 5>{{false, true, false, true, false}};
    });
    ASSERT_NE(markedKeep, advice.end());
    EXPECT_EQ(rowText(QStringLiteral("Pending"), "Caption"), QStringLiteral("Marked now"));
    EXPECT_EQ(rowText(QStringLiteral("Pending"), "Value"), twoDecimals(markedKeep->expectedTotal));
    EXPECT_EQ(rowPicture(QStringLiteral("Pending")).convertToFormat(QImage::Format_RGB32), stripOf(*markedKeep));
    EXPECT_EQ(reading(QStringLiteral("Pending")),
              QStringLiteral("Marked now: 6, 6, 6; throw slots 2 and 4, ") + twoDecimals(markedKeep->expectedTotal))
        << "a screen reader reads the picture";

    clickLabel(NumberSection, 6);
    settle();
    const auto sixes = std::ranges::find_if(advice, [](const Choice& c) {
        return c.action.kind == ActionKind::Fix && c.action.box == game::sheetIndex({NumberSection, 6});
    });
    EXPECT_EQ(rowText(QStringLiteral("Pending"), "Caption"), QStringLiteral("Chosen now"));
    EXPECT_EQ(rowText(QStringLiteral("Pending"), "Middle"), QStringLiteral("Sixes (18)"));
    EXPECT_EQ(rowText(QStringLiteral("Pending"), "Value"), twoDecimals(sixes->expectedTotal));

    clickLabel(NumberSection, 6);
    settle();
    EXPECT_EQ(row(QStringLiteral("Pending")), nullptr);
}

// With no roll left every open box is listed with its expected total, best
// first, and no keep is offered; every row fits the window.
TEST_F(CoachWindowTest, ListsEveryOpenBoxBestFirstWithNoRollLeft)
{
    startTurnWith({1, 2, 3, 5, 5});
    for (int roll = 2; roll <= 3; ++roll) {
        clickDie(1);
        rollTo({4});
        pressShoot();
    }
    ASSERT_EQ(info(), "Select");
    clickLabel(VelmoSection, 8);
    settle();
    const std::vector<Choice> advice = engineAdvice();
    ASSERT_EQ(advice.size(), 15u);
    EXPECT_EQ(labelText(QStringLiteral("Heading")), QStringLiteral("Turn 1: no roll left"));
    EXPECT_EQ(labelText(QStringLiteral("ListHeading")), QStringLiteral("Every open box, best first"));
    for (int rank = 1; rank <= 15; ++rank)
        expectOptionRow(rank, advice[static_cast<std::size_t>(rank - 1)]);
    EXPECT_EQ(row(QStringLiteral("BestKeep")), nullptr);
    EXPECT_EQ(rowText(QStringLiteral("Pending"), "Middle"), QStringLiteral("CHAOS (19)"));

    expectNothingSqueezed();
}

// Each choice's cost shows as it is made, and the costs add up.
TEST_F(CoachWindowTest, ShowsTheCostOfEachChoiceAndTheirTotal)
{
    EXPECT_EQ(labelText(QStringLiteral("LastCostValue")), QStringLiteral("-"));
    startTurnWith({6, 1, 6, 3, 6});
    const std::vector<Choice> first = engineAdvice();
    clickLabel(NumberSection, 2);  // Dues, scoring nothing
    pressShoot();
    settle();
    const auto dues = std::ranges::find(first, game::sheetIndex({NumberSection, 2}), [](const Choice& c) { return c.action.box; });
    const double firstCost = first.front().expectedTotal - dues->expectedTotal;
    EXPECT_EQ(labelText(QStringLiteral("LastCostValue")), twoDecimals(firstCost));
    EXPECT_EQ(labelText(QStringLiteral("TotalCostValue")), twoDecimals(firstCost));

    rollTo({2, 2, 4, 4, 5});
    pressShoot();
    const std::vector<Choice> second = engineAdvice();
    clickDie(5);
    pressShoot();
    settle();
    const auto keep = std::ranges::find_if(second, [](const Choice& c) {
        return c.action.kind == ActionKind::Rethrow && c.action.rethrow == rules::OneBased<bool, 5>{{false, false, false, false, true}};
    });
    const double secondCost = second.front().expectedTotal - keep->expectedTotal;
    EXPECT_EQ(labelText(QStringLiteral("LastCostValue")), twoDecimals(secondCost));
    EXPECT_EQ(labelText(QStringLiteral("TotalCostValue")), twoDecimals(firstCost + secondCost));
    EXPECT_EQ(labelText(QStringLiteral("ScoreValue")), QStringLiteral("0"));
}

// At the end of a game the review shows the final total as par at the
// start plus luck minus cost, and the three costliest choices with what was
// done and what was best.
TEST_F(CoachWindowTest, ReviewsTheGameAtItsEnd)
{
    // Every turn scores its box with the first roll: cheap dice, mostly costly choices.
    std::vector<GameTurn> turns;
    for (int box = 1; box <= 6; ++box)
        turns.push_back({{1, 2, 3, 4, 6}, NumberSection, box});
    for (int box = 1; box <= 9; ++box)
        turns.push_back({{5, 5, 5, 2, 2}, VelmoSection, box});
    playGame(turns);
    settle();

    ASSERT_TRUE(coach->coach().review().has_value());
    const coach::Review& review = *coach->coach().review();
    EXPECT_EQ(labelText(QStringLiteral("Heading")), QStringLiteral("The game in review"));
    EXPECT_EQ(rowText(QStringLiteral("ParAtStart"), "Value"), twoDecimals(sharedWholeGameTable()->pointsToCome(strategy::NoBoxes, 0)));
    EXPECT_EQ(rowText(QStringLiteral("Luck"), "Value"),
              (review.luck >= 0 ? QStringLiteral("+") : QString()) + twoDecimals(review.luck));
    EXPECT_EQ(rowText(QStringLiteral("Cost"), "Value"), twoDecimals(review.cost));
    EXPECT_EQ(rowText(QStringLiteral("FinalTotal"), "Value"), QString::number(state().GrandTotal));
    EXPECT_NEAR(review.parAtStart + review.luck - review.cost, state().GrandTotal, 1e-6);

    ASSERT_EQ(review.costliest.size(), 3u);
    for (int rank = 1; rank <= 3; ++rank) {
        const coach::Decision& decision = review.costliest[static_cast<std::size_t>(rank - 1)];
        const QString name = QStringLiteral("Costliest%1").arg(rank);
        EXPECT_EQ(rowText(name, "Value"), twoDecimals(decision.cost()));
        EXPECT_TRUE(rowText(name, "Middle").startsWith(QStringLiteral("Turn %1: score ").arg(decision.turn)))
            << rowText(name, "Middle").toStdString();
        EXPECT_TRUE(rowText(name, "Middle").contains(QStringLiteral("\nbest: "))) << rowText(name, "Middle").toStdString();
    }
    // The turns with the smallest dice value the box scored least; the
    // costliest lost more than any other choice.
    for (const coach::Decision& decision : coach->coach().decisions())
        EXPECT_LE(decision.cost(), review.costliest.front().cost());

    // New Game starts a new review.
    chooseNewGame();
    settle();
    EXPECT_EQ(row(QStringLiteral("ParAtStart")), nullptr);
    EXPECT_EQ(labelText(QStringLiteral("Heading")), QStringLiteral("A new game"));
    EXPECT_EQ(labelText(QStringLiteral("TotalCostValue")), QStringLiteral("0.00"));
}

// The window only reads the game: showing it and following a turn leaves
// every control and value of the desk as the same clicks leave them without it.
TEST_F(CoachWindowTest, NeverChangesTheGame)
{
    const auto playATurn = [this] {
        startTurnWith({6, 1, 6, 3, 6});
        clickDie(4);
        rollTo({6});
        pressShoot();
        clickLabel(NumberSection, 6);
        settle();
    };
    playATurn();
    const SheetSnapshot withCoach = snapshot();

    coach.reset();
    chooseNewGame();
    playATurn();
    EXPECT_EQ(snapshot(), withCoach);
}

// While the dice roll the window is not redrawn: it shows what it showed
// when the roll began through every wait of the roll, and the new position
// once the dice have settled.
TEST_F(CoachWindowTest, StaysStillWhileTheDiceRoll)
{
    startTurnWith({6, 1, 6, 3, 6});
    clickDie(2);
    settle();
    const auto shownTexts = [this] {
        QStringList texts;
        for (const QLabel* shown : coach->findChildren<QLabel*>())
            texts << (shown->isVisible() ? shown->text() : QString());
        return texts;
    };
    const QStringList atTheStart = shownTexts();
    int waits = 0;
    duringRoll = [&] {
        ++waits;
        EXPECT_EQ(shownTexts(), atTheStart) << "wait " << waits;
    };
    rollTo({2});
    pressShoot();
    duringRoll = nullptr;
    EXPECT_EQ(waits, game::Game::RollFrames * game::Game::WaitsPerFrame);
    settle();
    EXPECT_NE(shownTexts(), atTheStart);
    EXPECT_EQ(labelText(QStringLiteral("Heading")), QStringLiteral("Turn 1: one roll left"));
}

// A window that computes its own table says so until the table comes, and
// then advises; its history opens only then. One closed while it computes
// stops following the game: the game plays on without it.
TEST_F(CoachWindowTest, ShowsThatItComputesUntilTheTableComes)
{
    auto computing = std::make_unique<CoachWindow>(desk->game(), desk->dieFaceSheet());
    computing->computeTable();
    EXPECT_EQ(computing->findChild<QLabel*>(QStringLiteral("Heading"))->text(),
              QStringLiteral("Working out the best play..."));
    EXPECT_EQ(computing->findChild<QLabel*>(QStringLiteral("ParValue"))->text(), QStringLiteral("-"));
    const QPushButton* history = computing->findChild<QPushButton*>(QStringLiteral("HistoryButton"));
    EXPECT_FALSE(history->isEnabled()) << "the history is valued with the table";
    QTRY_VERIFY_WITH_TIMEOUT(computing->coach().hasTable(), 120'000);
    settle();
    EXPECT_TRUE(history->isEnabled());
    EXPECT_EQ(computing->findChild<QLabel*>(QStringLiteral("ParValue"))->text(),
              twoDecimals(sharedWholeGameTable()->pointsToCome(strategy::NoBoxes, 0)));

    auto closedEarly = std::make_unique<CoachWindow>(desk->game(), desk->dieFaceSheet());
    closedEarly->computeTable();
    closedEarly.reset();
    startTurnWith({6, 1, 6, 3, 6});
    settle();
    EXPECT_EQ(info(), "2st Roll");
    EXPECT_EQ(labelText(QStringLiteral("Heading")), QStringLiteral("Turn 1: two rolls left"));
}

// A screen reader finds the coach as a window named by its caption.
TEST_F(CoachWindowTest, IsAWindowToScreenReaders)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(coach.get());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Coach"));
}

// Opened for the program, the window stands beside the desk, level with it,
// and asks the window system to leave the keys with the desk (which the
// headless platform does not heed, so only the asking is checked here).
TEST_F(CoachWindowTest, OpensBesideTheDeskLeavingItTheKeys)
{
    coach.reset();
    const std::unique_ptr<CoachWindow> opened = CoachWindow::open(desk->game(), desk->dieFaceSheet(), *desk);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(opened.get()));
    EXPECT_TRUE(opened->testAttribute(Qt::WA_ShowWithoutActivating));

    const QRect placed = opened->frameGeometry();
    const QRect beside = desk->frameGeometry();
    EXPECT_EQ(placed.top(), beside.top());
    const bool besideIt = placed.left() > beside.right() || placed.right() < beside.left();
    EXPECT_TRUE(besideIt || placed.right() == opened->screen()->availableGeometry().right())
        << "beside the desk, or at the screen's edge where there is no room";
}

} // namespace

// A record the recorder cannot write is told at the window's foot, with the
// file and the reason for a screen reader, until the next box writes it.
TEST_F(CoachWindowTest, SaysWhileTheGamesRecordCannotBeWritten)
{
    QTemporaryDir folder;
    const QString blocker = folder.filePath(QStringLiteral("games"));
    putFileInTheWay(blocker);
    coach::GameRecorder recorder(desk->game(), blocker, &coach->coach());
    coach->followRecorder(recorder);
    const QLabel* trouble = coach->findChild<QLabel*>(QStringLiteral("RecordTrouble"));
    ASSERT_NE(trouble, nullptr);
    EXPECT_FALSE(trouble->isVisible());

    pressShoot();
    rollAndChoose({{6, 6, 6, 6, 6}, VelmoSection, 9});
    pressShoot();
    EXPECT_TRUE(trouble->isVisible());
    EXPECT_TRUE(trouble->accessibleDescription().startsWith(recorder.file() + QStringLiteral(": ")))
        << trouble->accessibleDescription().toStdString();

    ASSERT_TRUE(QFile::remove(blocker));
    rollAndChoose({{2, 2, 5, 5, 3}, NumberSection, 1});
    pressShoot();
    EXPECT_FALSE(trouble->isVisible());
    EXPECT_EQ(coach::readRecord(recorder.file()).turns.size(), 2u);
}

namespace {

// Each case brings the game to where the rows are about to change, then
// makes rows appear that were hidden.
struct AppearingCase
{
    const char* what;
    void (*prepare)(CoachWindowTest&);
    void (*act)(CoachWindowTest&);
    std::vector<const char*> appearing;

    friend void PrintTo(const AppearingCase& c, std::ostream* out) { *out << c.what; }
};

class CoachRowsAppearing : public CoachWindowTest, public ::testing::WithParamInterface<AppearingCase>
{};

// Every row that appears once the window is shown leaves and comes back as a
// new object for a screen reader: one that met it hidden and kept it so,
// as Orca does, reads it now.
TEST_P(CoachRowsAppearing, AreToldToScreenReadersAsNewObjects)
{
    GetParam().prepare(*this);
    settle();
    const std::vector<coach_view::RowWidget*> before = visibleRows();
    ScreenReaderHears screenReader;
    GetParam().act(*this);
    settle();

    QStringList appeared;
    for (coach_view::RowWidget* shown : visibleRows()) {
        if (std::ranges::find(before, shown) != before.end())
            continue;
        appeared << shown->objectName();
        EXPECT_TRUE(screenReader.heardRenewed(shown)) << shown->objectName().toStdString();
    }
    for (const char* name : GetParam().appearing)
        EXPECT_TRUE(appeared.contains(QLatin1String(name))) << name << " appears among " << appeared.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CoachRowsAppearing,
    ::testing::Values(
        AppearingCase{"a die marked after a roll", [](CoachWindowTest& test) { test.startTurnWith({6, 1, 6, 3, 6}); },
                      [](CoachWindowTest& test) { test.clickDie(2); }, {"Pending"}},
        AppearingCase{"the last roll of a turn, which lists every open box",
                      [](CoachWindowTest& test) {
                          test.startTurnWith({1, 2, 3, 5, 5});
                          test.clickDie(1);
                          test.rollTo({4});
                          test.pressShoot();
                          test.clickDie(1);
                      },
                      [](CoachWindowTest& test) {
                          test.rollTo({4});
                          test.pressShoot();
                      },
                      {"Option6", "Option10", "Option15"}},
        AppearingCase{"the end of the game, which shows its sum",
                      [](CoachWindowTest& test) {
                          test.pressShoot();
                          for (int box = 1; box <= 6; ++box) {
                              test.rollAndChoose({{1, 2, 3, 4, 6}, NumberSection, box});
                              test.pressShoot();
                          }
                          for (int box = 1; box <= 8; ++box) {
                              test.rollAndChoose({{5, 5, 5, 2, 2}, VelmoSection, box});
                              test.pressShoot();
                          }
                          test.rollAndChoose({{5, 5, 5, 2, 2}, VelmoSection, 9});
                      },
                      [](CoachWindowTest& test) { test.pressShoot(); }, {"FinalTotal"}},
        AppearingCase{"the window shown again after a roll made while it was closed",
                      [](CoachWindowTest& test) {
                          test.coach->close();
                          test.startTurnWith({6, 1, 6, 3, 6});
                      },
                      [](CoachWindowTest& test) { test.coach->reopenAction()->trigger(); },
                      {"BestKeep", "Option1", "Option5"}}));

// While no screen reader is there, rows appear as they always did: none is
// made anew for screen readers.
TEST_F(CoachWindowTest, MakesNothingAnewWhileNoScreenReaderIsThere)
{
    startTurnWith({6, 1, 6, 3, 6});
    settle();
    std::vector<std::pair<QWidget*, QAccessible::Id>> identities;
    for (QWidget* widget : coach->findChildren<QWidget*>())
        identities.emplace_back(widget, QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
    clickDie(2);
    settle();
    ASSERT_NE(row(QStringLiteral("Pending")), nullptr);
    for (const auto& [widget, id] : identities)
        EXPECT_EQ(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)), id) << widget->objectName().toStdString();
}

// A screen reader reads each row as one line, the way a player reads it
// across: the caption, what the row shows (a box, or the dice kept and the
// slots thrown again) and its value, without the row's parts one by one.
TEST_F(CoachWindowTest, ReadsEachRowAsOneLine)
{
    startTurnWith({1, 3, 1, 6, 2});
    settle();
    const std::vector<Choice> advice = engineAdvice();
    const auto bestKeep = std::ranges::find(advice, ActionKind::Rethrow, [](const Choice& c) { return c.action.kind; });
    QAccessibleInterface* const keep = QAccessible::queryAccessibleInterface(row(QStringLiteral("BestKeep")));
    EXPECT_EQ(keep->role(), QAccessible::StaticText);
    EXPECT_EQ(keep->childCount(), 0);
    EXPECT_EQ(keep->text(QAccessible::Name),
              QStringLiteral("Best keep: star, star, 6; throw slots 2 and 5, ") + twoDecimals(bestKeep->expectedTotal));
    EXPECT_EQ(reading(QStringLiteral("Par")), QStringLiteral("Par: ") + labelText(QStringLiteral("ParValue")));

    clickLabel(VelmoSection, 8);
    settle();
    const auto chaos = std::ranges::find(advice, game::sheetIndex({VelmoSection, 8}), [](const Choice& c) { return c.action.box; });
    EXPECT_EQ(reading(QStringLiteral("Pending")), QStringLiteral("Chosen now: CHAOS (%1), %2").arg(chaos->score).arg(twoDecimals(chaos->expectedTotal)));
}

// Once closed, the coach's window opens again from the desk's Game menu,
// where its command stands above Quit.
TEST_F(CoachWindowTest, OpensAgainFromTheGameMenuOnceClosed)
{
    desk->addGameCommand(coach->reopenAction());
    const QList<QAction*> items = desk->menuBar()->findChild<QMenu*>(QStringLiteral("GameG1"))->actions();
    const qsizetype at = items.indexOf(coach->reopenAction());
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 2, items.size());
    EXPECT_EQ(items[at]->text(), QStringLiteral("Coach (&C)"));
    EXPECT_TRUE(items[at + 1]->isSeparator());
    EXPECT_EQ(items[at + 2]->objectName(), QStringLiteral("QuitQ2"));

    coach->close();
    ASSERT_FALSE(coach->isVisible());
    items[at]->trigger();
    EXPECT_TRUE(coach->isVisible());
}

} // namespace

// A full disk: the write fails with the system's reason, the record on disk
// keeps its first turn to the byte, and the window says so until a box
// finds room again.
TEST_F(CoachWindowTest, SaysWhenAFullDiskRefusesTheRecord)
{
    const SmallDisk disk;
    if (!disk.active())
        GTEST_SKIP() << "mounting a small disk needs root";
    coach::GameRecorder recorder(desk->game(), disk.filePath(QStringLiteral("games")), &coach->coach());
    coach->followRecorder(recorder);
    const QLabel* trouble = coach->findChild<QLabel*>(QStringLiteral("RecordTrouble"));
    ASSERT_NE(trouble, nullptr);
    const auto recorded = [&] {
        QFile file(recorder.file());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    pressShoot();
    rollAndChoose({{6, 6, 6, 6, 6}, VelmoSection, 9});
    pressShoot();
    const QByteArray firstTurn = recorded();
    ASSERT_FALSE(firstTurn.isEmpty());

    ASSERT_TRUE(disk.fill());
    rollAndChoose({{2, 2, 5, 5, 3}, NumberSection, 1});
    pressShoot();
    EXPECT_TRUE(trouble->isVisible());
    EXPECT_EQ(trouble->accessibleDescription(),
              recorder.file()
                  + QStringLiteral(": cannot be written (No space left on device)\n"
                                   "The coach keeps the record and writes it after the next box."));
    EXPECT_EQ(recorded(), firstTurn);

    ASSERT_TRUE(QFile::remove(disk.filePath(QStringLiteral("filler"))));
    rollAndChoose({{3, 3, 3, 4, 5}, NumberSection, 2});
    pressShoot();
    EXPECT_FALSE(trouble->isVisible());
    EXPECT_EQ(coach::readRecord(recorder.file()).turns.size(), 3u);
}
