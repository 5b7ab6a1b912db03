#include "DeskFixture.h"

#include "support/ScoresTestSupport.h"

#include <QAction>

using namespace game;
using namespace desk;

namespace {

// The desk played from the keyboard: every key goes to the widget that has
// the focus, as a player's keys do.
class Keyboard : public DeskTest
{
public:
    void SetUp() override
    {
        DeskTest::SetUp();
        activate();
    }

    // Reaches "2st Roll" with known dice, by keys.
    void rollFirst(std::vector<int> faces)
    {
        if (state().Phase == PhaseReady)
            press(Qt::Key_Space);
        rollTo(std::move(faces));
        press(Qt::Key_Space);
        ASSERT_EQ(info(), "2st Roll");
    }

    BoxRef chosen() const { return {state().ChosenSection, state().ChosenBox}; }
};

// Keys 1 to 5 mark and unmark their die between rolls, as a click would; a
// chosen box is released. The focus stays on "Shoot".
TEST_F(Keyboard, DigitsMarkTheirDie)
{
    rollFirst({2, 3, 4, 5, 6});
    press(Qt::Key_1);
    press(Qt::Key_4);
    EXPECT_EQ(markedSlots(), (std::vector{1, 4}));
    EXPECT_EQ(diceBoard()->accessibleDescription(), "2 (marked), 3, 4, 5 (marked), 6");
    press(Qt::Key_4, Qt::KeypadModifier);
    EXPECT_EQ(markedSlots(), std::vector{1});

    clickLabel(VelmoSection, rules::Straight);
    ASSERT_EQ(chosen(), (BoxRef{VelmoSection, rules::Straight}));
    press(Qt::Key_2);
    EXPECT_EQ(chosen(), BoxRef{});
    EXPECT_EQ(markedSlots(), std::vector{2});
    EXPECT_EQ(boxLabel(VelmoSection, rules::Straight)->backgroundColor(), palette::OddRowColor);
    EXPECT_EQ(QApplication::focusWidget(), rollButton());
}

struct StepCase
{
    const char* what;
    std::vector<BoxRef> fixed;  // fixed before the turn
    BoxRef chosenFirst;         // none: {0, 0}
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    BoxRef expected;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.what;
}

class BoxSteps : public Keyboard, public ::testing::WithParamInterface<StepCase>
{};

// Up and Down choose the previous or next open box in sheet order, the
// Number Section's boxes before the Velmo Section's, wrapping around and
// passing fixed boxes by, as a click on that box would.
TEST_P(BoxSteps, ChooseTheNeighbouringOpenBox)
{
    const StepCase& c = GetParam();
    press(Qt::Key_Space);
    for (const BoxRef& box : c.fixed) {
        rollFirst({2, 2, 3, 3, 4});
        clickLabel(box.section, box.box);
        press(Qt::Key_Return);
        ASSERT_EQ(state().box(box.section, box.box).State, BoxFixed);
    }
    rollFirst({1, 2, 3, 4, 5});
    if (c.chosenFirst.section != 0)
        clickLabel(c.chosenFirst.section, c.chosenFirst.box);
    else
        press(Qt::Key_2);  // a marked die, which the choice unmarks

    press(c.key, c.modifiers);

    EXPECT_EQ(chosen(), c.expected);
    EXPECT_TRUE(markedSlots().empty());
    EXPECT_EQ(boxLabel(c.expected.section, c.expected.box)->backgroundColor(), palette::ChosenRowColor);
    EXPECT_TRUE(boxLabel(c.expected.section, c.expected.box)->isSelected());
    if (c.chosenFirst.section != 0 && c.chosenFirst != c.expected) {
        EXPECT_FALSE(boxLabel(c.chosenFirst.section, c.chosenFirst.box)->isSelected());
    }
    EXPECT_EQ(QApplication::focusWidget(), rollButton());
}

constexpr BoxRef Star{NumberSection, 1};
constexpr BoxRef Dues{NumberSection, 2};
constexpr BoxRef Sixes{NumberSection, 6};
constexpr BoxRef TwoPair{VelmoSection, 1};
constexpr BoxRef Chaos{VelmoSection, 8};
constexpr BoxRef Velmos{VelmoSection, 9};

INSTANTIATE_TEST_SUITE_P(
    Keyboard, BoxSteps,
    ::testing::Values(StepCase{"Down with nothing chosen takes the first box", {}, {}, Qt::Key_Down, {}, Star},
                      StepCase{"Up with nothing chosen takes the last box", {}, {}, Qt::Key_Up, {}, Velmos},
                      StepCase{"Down passes fixed boxes by", {Star, Dues}, {}, Qt::Key_Down, {}, {NumberSection, 3}},
                      StepCase{"Up passes fixed boxes by", {Velmos, Chaos}, {}, Qt::Key_Up, {}, {VelmoSection, 7}},
                      StepCase{"Down goes on from the chosen box", {}, Dues, Qt::Key_Down, {}, {NumberSection, 3}},
                      StepCase{"Down crosses into the Velmo Section", {}, Sixes, Qt::Key_Down, {}, TwoPair},
                      StepCase{"Up crosses back into the Number Section", {}, TwoPair, Qt::Key_Up, {}, Sixes},
                      StepCase{"Down wraps from the last box", {}, Velmos, Qt::Key_Down, {}, Star},
                      StepCase{"Up wraps from the first box", {}, Star, Qt::Key_Up, {}, Velmos},
                      StepCase{"the keypad's Down", {}, Star, Qt::Key_Down, Qt::KeypadModifier, Dues},
                      StepCase{"the keypad's Up", {}, Dues, Qt::Key_Up, Qt::KeypadModifier, Star}));

// One turn played by keys: the dice of the first roll, the dice to throw
// again with the faces they settle on, and the box it fixes.
struct KeyTurn
{
    std::vector<int> dice;
    std::vector<int> rethrow;  // slots
    std::vector<int> rethrowFaces;
    BoxRef box;
};

// A whole game by key events alone: the space bar starts it and rolls,
// digits mark dice, Return rolls again and fixes, Down and Up choose boxes,
// and at the end the name is typed, Return stores it and Return on "OK"
// closes the board.
TEST_F(Keyboard, PlaysAWholeGameWithoutTheMouse)
{
    // Star 3, Dues 8, Trys 12, Fours 12, Fives 20, Sixes 24: 79, bonus 75;
    // Velmo boxes 17 + 22 + 60 + 35 + 32 + 92 + 73 + 21 + 105 = 457.
    const KeyTurn turns[] = {
        {{1, 1, 4, 2, 3}, {3}, {1}, Star},
        {{2, 2, 2, 2, 5}, {}, {}, Dues},
        {{3, 6, 3, 3, 4}, {2}, {3}, {NumberSection, 3}},
        {{4, 4, 4, 1, 6}, {}, {}, {NumberSection, 4}},
        {{5, 5, 5, 5, 2}, {}, {}, {NumberSection, 5}},
        {{6, 6, 6, 1, 2}, {4}, {6}, Sixes},
        {{6, 6, 6, 6, 6}, {}, {}, Velmos},
        {{2, 2, 5, 5, 3}, {}, {}, TwoPair},
        {{3, 3, 3, 2, 1}, {}, {}, {VelmoSection, 2}},
        {{1, 2, 3, 4, 6}, {5}, {5}, {VelmoSection, 3}},
        {{2, 5, 5, 5, 2}, {}, {}, {VelmoSection, 4}},
        {{3, 3, 3, 4, 4}, {}, {}, {VelmoSection, 5}},
        {{1, 1, 6, 6, 6}, {}, {}, {VelmoSection, 6}},
        {{1, 6, 6, 6, 6}, {}, {}, {VelmoSection, 7}},
        {{2, 3, 4, 6, 6}, {}, {}, Chaos},
    };
    closeRankBoardByItself = false;
    QString boardMessage;
    QTimer keysOnTheBoard;
    QObject::connect(&keysOnTheBoard, &QTimer::timeout, [&] {
        auto* board = qobject_cast<TRankBrd*>(QApplication::activeModalWidget());
        if (!board)
            return;
        keysOnTheBoard.stop();
        boardMessage = rank_board::message(*board).text();
        // The keys go to the control that has the board's focus.
        QTest::keyClicks(board->focusWidget(), QStringLiteral("Keys"));
        QTest::keyClick(board->focusWidget(), Qt::Key_Return);
        ASSERT_EQ(board->focusWidget(), &rank_board::okButton(*board));
        QTest::keyClick(board->focusWidget(), Qt::Key_Return);
    });
    keysOnTheBoard.start(5);

    press(Qt::Key_Space);
    for (const KeyTurn& turn : turns) {
        rollFirst(turn.dice);
        if (!turn.rethrow.empty()) {
            for (int slot : turn.rethrow)
                press(static_cast<Qt::Key>(Qt::Key_0 + slot));
            rollTo(turn.rethrowFaces);
            press(Qt::Key_Return);
            ASSERT_EQ(info(), "3rd Roll");
        }
        // Down from nothing chosen reaches the box past the open ones before it.
        while (chosen() != turn.box) {
            press(Qt::Key_Down);
            ASSERT_NE(chosen(), BoxRef{}) << "no open box";
        }
        press(Qt::Key_Return);
    }

    EXPECT_EQ(boardMessage, "Your Score : 611");
    EXPECT_EQ(state().GrandTotal, 611);
    EXPECT_EQ(totalText(layout::NTotal), "79 ");
    EXPECT_EQ(totalText(layout::BnScore3), "75 ");
    EXPECT_EQ(totalText(layout::VSTotal), "457 ");
    EXPECT_EQ(info(), "Ready.");
    EXPECT_EQ(scores::decodeHiScores(scores_test::readFile(scoresFilePath()))[0].Name.text(), "Keys");
}

} // namespace
