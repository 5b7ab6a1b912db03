#include "DeskFixture.h"

#include "support/WorkedRolls.h"

#include "core/rules/Scoring.h"

#include <algorithm>

using namespace game;
using namespace desk;
using namespace palette;

namespace {

QString shown(int value)
{
    return QString::number(value) + u' ';
}

class SheetEvaluation : public DeskTest, public ::testing::WithParamInterface<WorkedRoll>
{};

// After a roll every open box's cell shows its potential, "0 " style.
TEST_P(SheetEvaluation, ShowsEveryPotentialInItsCell)
{
    const WorkedRoll& roll = GetParam();
    startTurnWith({roll.dice.begin(), roll.dice.end()});
    for (int box = 1; box <= rules::NumberBoxCount; ++box)
        EXPECT_EQ(cellText(NumberSection, box), shown(roll.number[box - 1])) << box;
    for (int box = 1; box <= rules::VelmoBoxCount; ++box)
        EXPECT_EQ(cellText(VelmoSection, box), shown(roll.velmo[box - 1])) << box;
    for (int face = 1; face <= rules::FaceKinds; ++face)
        EXPECT_EQ(state().FaceCount[face], std::count(roll.dice.begin(), roll.dice.end(), face));
}

INSTANTIATE_TEST_SUITE_P(WorkedRolls, SheetEvaluation, ::testing::ValuesIn(WorkedRolls));

using SheetKeeping = DeskTest;

// A box whose condition fails after a new roll goes back to "0 ".
TEST_F(SheetKeeping, RewritesAFailedConditionAsZero)
{
    startTurnWith({1, 1, 6, 6, 6});
    ASSERT_EQ(cellText(VelmoSection, rules::FullHouseSameColor), "92 ");
    for (int slot = 1; slot <= 5; ++slot)
        clickDie(slot);
    rollTo({2, 2, 3, 3, 4});
    pressShoot();
    EXPECT_EQ(cellText(VelmoSection, rules::FullHouseSameColor), "0 ");
    EXPECT_EQ(cellText(VelmoSection, rules::Flush), "0 ");
    EXPECT_EQ(cellText(VelmoSection, rules::Chaos), "14 ");
}

// A fixed box keeps its score and text whatever the dice show.
TEST_F(SheetKeeping, LeavesAFixedBoxAlone)
{
    startTurnWith({2, 3, 4, 5, 6});
    clickLabel(VelmoSection, rules::Flush);
    pressShoot();
    ASSERT_EQ(state().VelmoBoxes[rules::Flush].State, BoxFixed);

    rollTo({1, 1, 1, 1, 1});
    pressShoot();
    EXPECT_EQ(cellText(VelmoSection, rules::Flush), "0 ");
    EXPECT_EQ(state().VelmoBoxes[rules::Flush].Score, 0);
    EXPECT_EQ(cellText(VelmoSection, rules::Velmos), "75 ");
    EXPECT_EQ(cellText(NumberSection, 1), "5 ");
}

using SheetOperations = DeskTest;

// New Game on a sheet in play shows it cleared: every cell "0 ", every box
// in its row colour and open font, every total "0 ", the dice blank and
// unringed. A turn's start rings all five dice and shows the last turn's, a
// fixed box has the fixed font, a chosen box the chosen colour.
TEST_F(SheetOperations, NewGameShowsTheSheetCleared)
{
    const std::pair<const char*, std::function<void()>> inPlay[] = {
        {"at a turn's start", [] {}},
        {"with a box chosen", [this] {
             startTurnWith({5, 5, 5, 1, 2});
             clickCell(VelmoSection, rules::Chaos);
         }},
    };
    for (const auto& [when, reach] : inPlay) {
        SCOPED_TRACE(when);
        chooseNewGame();
        startTurnWith({6, 6, 6, 6, 6});
        clickLabel(NumberSection, 6);
        pressShoot();
        reach();
        ASSERT_NE(totalText(layout::GTScore), "0 ");

        chooseNewGame();

        for (int section : {NumberSection, VelmoSection}) {
            for (int box = 1; box <= boxCount(section); ++box) {
                EXPECT_EQ(cellText(section, box), "0 ");
                for (const platform::TagLabel* control : {boxLabel(section, box), boxCell(section, box)}) {
                    EXPECT_EQ(control->textColor(), OpenFontColor);
                    EXPECT_EQ(control->backgroundColor(), rowColor(box));
                }
            }
        }
        for (int cell = 0; cell < layout::TotalCellCount; ++cell)
            EXPECT_EQ(totalText(static_cast<layout::TotalCell>(cell)), "0 ");
        QImage blankBoard(diceBoard()->picture().size(), QImage::Format_RGB32);
        blankBoard.fill(BoardColor);
        EXPECT_EQ(diceBoard()->picture(), blankBoard);
    }
}

// Un-choosing a box gives its row back its parity colour and leaves its
// score and cell text as they were.
TEST_F(SheetOperations, UnchoosingRestoresTheRowColourOnly)
{
    struct Case { int section, box; QColor color; };
    const Case cases[] = {{2, 9, OddRowColor}, {2, 8, EvenRowColor}, {1, 1, OddRowColor}, {1, 6, EvenRowColor}};
    startTurnWith({1, 2, 3, 4, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "/" << c.box);
        clickLabel(c.section, c.box);
        ASSERT_EQ(boxLabel(c.section, c.box)->backgroundColor(), ChosenRowColor);
        const QString text = cellText(c.section, c.box);
        const int score = state().box(c.section, c.box).Score;
        clickCell(c.section, c.box);
        EXPECT_EQ(boxLabel(c.section, c.box)->backgroundColor(), c.color);
        EXPECT_EQ(boxCell(c.section, c.box)->backgroundColor(), c.color);
        EXPECT_EQ(cellText(c.section, c.box), text);
        EXPECT_EQ(state().box(c.section, c.box).Score, score);
        EXPECT_EQ(state().box(c.section, c.box).State, BoxOpen);
    }
}

// Fixing scores the chosen box for good; the totals were already counted.
TEST_F(SheetOperations, FixingKeepsTheScoresAndTotals)
{
    startTurnWith({3, 3, 3, 3, 5});
    clickCell(VelmoSection, rules::FourOfAKind);
    const SheetSnapshot before = snapshot();

    pressShoot();

    const ScoreBox& fixed = state().VelmoBoxes[rules::FourOfAKind];
    EXPECT_EQ(fixed.State, BoxFixed);
    EXPECT_EQ(fixed.Score, 42);
    for (const platform::TagLabel* control :
         {boxLabel(VelmoSection, rules::FourOfAKind), boxCell(VelmoSection, rules::FourOfAKind)}) {
        EXPECT_EQ(control->backgroundColor(), OddRowColor);
        EXPECT_EQ(control->textColor(), FixedFontColor);
    }
    EXPECT_EQ(state().ChosenSection, 0);
    EXPECT_EQ(state().ChosenBox, 0);
    // Every cell and total but the information line, which tells the next turn.
    QStringList texts = snapshot().texts;
    texts.removeLast();
    QStringList textsBefore = before.texts;
    textsBefore.removeLast();
    EXPECT_EQ(texts, textsBefore);
    EXPECT_EQ(snapshot().grandTotal, before.grandTotal);
}

} // namespace
