#include "DeskFixture.h"

#include "ui/desk/Spoken.h"
#include "ui/platform/Announce.h"

#include <QAccessible>

using namespace game;
using namespace desk;

namespace {

// What a screen reader is told beyond the focus: the announcements the desk
// makes, heard through the platform's test listener, which stands for a
// screen reader (the x11 test x11_orca_game hears them through Orca).
class ScreenReader : public DeskTest
{
public:
    void SetUp() override
    {
        platform::setAnnouncementListener([this](QWidget*, const QString& text) { said << text; });
        DeskTest::SetUp();
        activate();
    }

    void TearDown() override
    {
        DeskTest::TearDown();
        platform::setAnnouncementListener({});
    }

    QString lastSaid() const { return said.isEmpty() ? QString() : said.last(); }

    QStringList said;
};

TEST_F(ScreenReader, NothingIsSaidWithoutAScreenReader)
{
    platform::setAnnouncementListener({});
    EXPECT_FALSE(platform::screenReaderListens());
    startTurnWith({1, 4, 3, 2, 6});
    press(Qt::Key_2);
    EXPECT_TRUE(said.isEmpty());
}

// A new game says the turn; a throw says the five dice in slot order, face
// and colour, and the throws left, once the dice have stopped.
TEST_F(ScreenReader, AThrowSaysTheDiceOnceTheyStop)
{
    pressShoot();
    EXPECT_EQ(lastSaid(), "New game. Turn 1, 1st Roll.");

    said.clear();
    QStringList duringTheRoll;
    duringRoll = [&] { duringTheRoll << said; };
    rollTo({1, 4, 3, 2, 6});
    pressShoot();
    duringRoll = nullptr;
    EXPECT_TRUE(duringTheRoll.isEmpty()) << duringTheRoll.join(u'|').toStdString();
    EXPECT_EQ(said, QStringList{"star orange, 4 green, 3 green, 2 blue, 6 orange; two throws left"});

    clickDie(2);
    clickDie(5);
    rollTo({5, 5});
    pressShoot();
    EXPECT_EQ(lastSaid(), "star orange, 5 blue, 3 green, 2 blue, 5 blue; one throw left");
    clickDie(1);
    rollTo({6});
    pressShoot();
    EXPECT_EQ(lastSaid(), "6 orange, 5 blue, 3 green, 2 blue, 5 blue; no throws left");

    said.clear();
    pressShoot();
    EXPECT_EQ(said, QStringList{"No throws left: choose a box."});
}

// Keys 1 to 5 and clicks say the die and its mark; a mark that releases the
// chosen box says that too.
TEST_F(ScreenReader, MarkingADieSaysItsMark)
{
    startTurnWith({1, 4, 3, 2, 6});
    press(Qt::Key_2);
    EXPECT_EQ(lastSaid(), "4 green, marked");
    press(Qt::Key_2);
    EXPECT_EQ(lastSaid(), "4 green, unmarked");
    clickDie(1);
    EXPECT_EQ(lastSaid(), "star orange, marked");

    clickLabel(NumberSection, 4);
    EXPECT_EQ(lastSaid(), "Fours 4, chosen");
    press(Qt::Key_3);
    EXPECT_EQ(lastSaid(), "3 green, marked. Fours no longer chosen");

    // Nothing happens before the first roll of a turn, and nothing is said.
    clickLabel(NumberSection, 4);
    pressShoot();
    said.clear();
    press(Qt::Key_1);
    EXPECT_TRUE(said.isEmpty());
}

// Fixing a box says its score, its section's total, the game total and the
// turn that follows; the last box says the game is over before the board
// opens.
TEST_F(ScreenReader, FixingABoxSaysTheTotalsAndTheNextTurn)
{
    startTurnWith({4, 4, 4, 2, 6});
    clickLabel(NumberSection, 4);
    EXPECT_EQ(lastSaid(), "Fours 12, chosen");
    clickLabel(NumberSection, 4);
    EXPECT_EQ(lastSaid(), "Fours 12, open");
    clickCell(NumberSection, 4);
    pressShoot();
    EXPECT_EQ(lastSaid(), "Fours 12 fixed. Number Section 12, Game Total 12. Turn 2, 1st Roll.");

    rollAndChoose({{2, 3, 4, 5, 6}, VelmoSection, 3});
    pressShoot();
    EXPECT_EQ(lastSaid(), "Straight 30 fixed. Velmo Section 30, Game Total 42. Turn 3, 1st Roll.");

    // A bonus is named once paid.
    rollAndChoose({{6, 6, 6, 6, 6}, NumberSection, 6});
    pressShoot();
    rollAndChoose({{5, 5, 5, 5, 5}, NumberSection, 5});
    pressShoot();
    EXPECT_EQ(lastSaid(), "Fives 25 fixed. Number Section 102 with bonus 35, Game Total 132. Turn 5, 1st Roll.");
}

TEST_F(ScreenReader, TheEndOfTheGameIsSaidBeforeTheBoardOpens)
{
    QStringList saidWhenTheBoardOpened;
    closeRankBoardByItself = false;
    QObject::connect(&rankBoardCloser, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() && saidWhenTheBoardOpened.isEmpty()) {
            saidWhenTheBoardOpened = said;
            closeRankBoardByItself = true;
        }
    });
    pressShoot();
    for (const BoxRef box : SheetOrder) {
        rollAndChoose({{2, 2, 3, 3, 6}, box.section, box.box});
        pressShoot();
    }
    ASSERT_FALSE(saidWhenTheBoardOpened.isEmpty());
    EXPECT_TRUE(saidWhenTheBoardOpened.last().endsWith(". Game over.")) << saidWhenTheBoardOpened.last().toStdString();
    EXPECT_TRUE(saidWhenTheBoardOpened.last().startsWith("VELMOS 0 fixed. Velmo Section ")) << saidWhenTheBoardOpened.last().toStdString();
}

// The sheet keeps its texts; a screen reader hears what they mean.
TEST_F(ScreenReader, NamesSayWhatTheSheetMeans)
{
    auto name = [](QObject* object) { return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name); };
    startTurnWith({1, 4, 3, 2, 6});
    EXPECT_EQ(boxLabel(VelmoSection, 1)->text(), "Tow Pair Same Color");
    EXPECT_EQ(name(boxLabel(VelmoSection, 1)), "Two Pair Same Color 0, open");
    EXPECT_EQ(info(), "2st Roll");
    EXPECT_EQ(name(infoLabel()), "2nd Roll");
    EXPECT_EQ(name(totalCell(layout::NSTotal)), "Number Section Total 0");
    EXPECT_EQ(spoken::boxCaption(NumberSection, 2), "Dues");
}

// Tab goes from "Shoot" through the five dice, each box of the sheet by its
// name and the seven totals, and back to "Shoot"; Shift+Tab the other way.
// The space bar and Enter act on the die or box that has the focus as a
// click does, and the game's keys still work wherever the focus is.
TEST_F(ScreenReader, TabReachesTheDiceTheSheetTheTotalsAndShoot)
{
    startTurnWith({1, 4, 3, 2, 6});
    ASSERT_EQ(QApplication::focusWidget(), rollButton());
    std::vector<QWidget*> expected;
    for (int slot = 1; slot <= 5; ++slot)
        expected.push_back(diceBoard());
    for (const BoxRef box : SheetOrder)
        expected.push_back(boxLabel(box.section, box.box));
    for (const layout::TotalCell cell : {layout::NTotal, layout::BnScore1, layout::BnScore2, layout::BnScore3,
                                         layout::NSTotal, layout::VSTotal, layout::GTScore})
        expected.push_back(totalCell(cell));
    expected.push_back(rollButton());
    for (std::size_t step = 0; step < expected.size(); ++step) {
        SCOPED_TRACE(step);
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[step]);
        if (step < 5) {
            EXPECT_EQ(diceBoard()->focusedPart(), static_cast<int>(step));
        }
    }
    press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), totalCell(layout::GTScore));
    press(Qt::Key_Tab);

    // The second die: the space bar marks it, Enter unmarks it.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(diceBoard()->focusedPart(), 1);
    press(Qt::Key_Space);
    EXPECT_EQ(markedSlots(), std::vector{2});
    EXPECT_EQ(lastSaid(), "4 green, marked");
    press(Qt::Key_Return);
    EXPECT_TRUE(markedSlots().empty());
    press(Qt::Key_Right);
    EXPECT_EQ(diceBoard()->focusedPart(), 2);
    press(Qt::Key_4);
    EXPECT_EQ(markedSlots(), std::vector{4});

    // Fours: the space bar chooses it; Down moves the focus with the choice.
    for (int step = 0; step < 2 + 4; ++step)
        press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), boxLabel(NumberSection, 4));
    press(Qt::Key_Space);
    EXPECT_EQ(state().ChosenBox, 4);
    EXPECT_EQ(lastSaid(), "Fours 4, chosen");
    press(Qt::Key_Down);
    EXPECT_EQ(state().ChosenBox, 5);
    EXPECT_EQ(QApplication::focusWidget(), boxLabel(NumberSection, 5));
    press(Qt::Key_Enter);
    EXPECT_EQ(state().ChosenBox, 0);
}

// A mouse click leaves the focus on "Shoot", as it always did.
TEST_F(ScreenReader, ClicksLeaveTheFocusOnShoot)
{
    startTurnWith({1, 4, 3, 2, 6});
    clickDie(2);
    clickLabel(NumberSection, 4);
    clickCell(VelmoSection, 8);
    EXPECT_EQ(QApplication::focusWidget(), rollButton());
}

} // namespace
