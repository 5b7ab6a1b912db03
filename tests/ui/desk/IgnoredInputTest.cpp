/*
 * Drives the desk with clicks and keys that have no meaning at that moment and checks that nothing
 * changes. Each case is data: Step functions that take the running fixture, so the tables can be
 * built before any desk exists. BetweenRolls brings the game to a given point, takes a snapshot,
 * applies the input and compares. DuringARoll applies its input from inside a roll's wait and then
 * also checks how that roll ends.
 */
#include "DeskFixture.h"

using namespace game;

namespace {

// Clicks and keys that do not apply, by mouse and by keyboard alike: the
// game handlers ignore them without a trace.
class IgnoredInput : public DeskTest
{
public:
    void SetUp() override
    {
        DeskTest::SetUp();
        activate();
    }

    // Takes a point on the board rather than a slot, so it can reach places that belong to no die.
    // The faces of slots 1 and 2 start at x 16 and 96 and are 64 wide: x 88 falls in the gap
    // between them, and x 13 on slot 1's ring, which covers 11 to 14.
    void clickBoardAt(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(diceBoard(), button, {}, at);
    }
};

using Step = std::function<void(IgnoredInput&)>;

// Where the game stands when the input comes.
void whenReady(IgnoredInput&) {}

void beforeTheFirstRoll(IgnoredInput& t)
{
    t.pressShoot();
}

void afterTheFirstRoll(IgnoredInput& t)
{
    t.startTurnWith({2, 3, 4, 5, 6});
}

// Each pass uses up one throw: "2st Roll" becomes "3rd Roll", then "Select". Die 1 is marked again
// each time because a roll clears the marks.
void withNoRollLeft(IgnoredInput& t)
{
    afterTheFirstRoll(t);
    for (int roll = 0; roll < 2; ++roll) {
        t.clickDie(1);
        t.pressShoot();
    }
    ASSERT_EQ(t.info(), "Select");
}

void withABoxChosen(IgnoredInput& t)
{
    afterTheFirstRoll(t);
    t.clickLabel(VelmoSection, rules::Chaos);
}

// CHAOS fixed in the first turn; the second turn's dice rolled, one marked.
void withABoxFixed(IgnoredInput& t)
{
    withABoxChosen(t);
    // With a box chosen, "Shoot" fixes it and opens the next turn; the press after rollTo is that
    // turn's first throw.
    t.pressShoot();
    t.rollTo({6, 6, 6, 6, 6});
    t.pressShoot();
    // Choosing a box unmarks the dice, so a click that was taken would cost die 3 its mark, even
    // if the next click released the box again.
    t.clickDie(3);
}

struct BetweenRollsCase
{
    const char* what;
    Step setUp;
    Step input;

    friend void PrintTo(const BetweenRollsCase& c, std::ostream* out) { *out << c.what; }
};

// DeskTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring that base in twice.
class BetweenRolls : public IgnoredInput, public ::testing::WithParamInterface<BetweenRollsCase>
{};

// Before and after the input the desk shows and holds exactly the same.
TEST_P(BetweenRolls, LeavesNoTrace)
{
    GetParam().setUp(*this);
    const SheetSnapshot before = snapshot();
    GetParam().input(*this);
    EXPECT_EQ(snapshot(), before);
}

// Captures by value, since the step runs long after this function's arguments are gone.
Step dieClick(int slot, Qt::MouseButton button = Qt::LeftButton)
{
    return [=](IgnoredInput& t) { t.clickDie(slot, button); };
}

Step keyPress(Qt::Key key)
{
    return [=](IgnoredInput& t) { t.press(key); };
}

// The two keys would not cancel out if they were taken: with nothing chosen, Down takes the first
// box and Up then wraps to the last.
Step upAndDown()
{
    return [](IgnoredInput& t) {
        t.press(Qt::Key_Down);
        t.press(Qt::Key_Up);
    };
}

// A click on the box's name and one on its score.
Step boxClicks(int section, int box)
{
    return [=](IgnoredInput& t) {
        t.clickLabel(section, box);
        t.clickCell(section, box);
    };
}

// Box and set-up belong together: the fixed-box case clicks CHAOS because that is the box
// withABoxFixed fixes.
INSTANTIATE_TEST_SUITE_P(
    Desk, BetweenRolls,
    ::testing::Values(
        BetweenRollsCase{"a right click on a die", afterTheFirstRoll, dieClick(1, Qt::RightButton)},
        BetweenRollsCase{"a middle click on a die", afterTheFirstRoll, dieClick(1, Qt::MiddleButton)},
        BetweenRollsCase{"a die clicked when ready", whenReady, dieClick(1)},
        BetweenRollsCase{"a die clicked before the first roll", beforeTheFirstRoll, dieClick(1)},
        BetweenRollsCase{"a die clicked with no roll left", withNoRollLeft, dieClick(2)},
        BetweenRollsCase{"a click between two dice", afterTheFirstRoll, [](IgnoredInput& fx) { fx.clickBoardAt({88, 40}); }},
        BetweenRollsCase{"a click on a die's ring", afterTheFirstRoll, [](IgnoredInput& fx) { fx.clickBoardAt({13, 40}); }},
        BetweenRollsCase{"a die's key when ready", whenReady, keyPress(Qt::Key_1)},
        BetweenRollsCase{"a die's key before the first roll", beforeTheFirstRoll, keyPress(Qt::Key_2)},
        BetweenRollsCase{"a die's key with no roll left", withNoRollLeft, keyPress(Qt::Key_3)},
        BetweenRollsCase{"a digit beyond the dice", afterTheFirstRoll, keyPress(Qt::Key_6)},
        BetweenRollsCase{"the digit 0", afterTheFirstRoll, keyPress(Qt::Key_0)},
        BetweenRollsCase{"the arrows when ready", whenReady, upAndDown()},
        BetweenRollsCase{"the arrows before the first roll", beforeTheFirstRoll, upAndDown()},
        BetweenRollsCase{"a box clicked when ready", whenReady, boxClicks(VelmoSection, 1)},
        BetweenRollsCase{"a box clicked before the first roll", beforeTheFirstRoll, boxClicks(NumberSection, 3)},
        BetweenRollsCase{"a fixed box clicked", withABoxFixed, boxClicks(VelmoSection, rules::Chaos)}));

struct DuringARollCase
{
    const char* what;
    Step input;

    friend void PrintTo(const DuringARollCase& c, std::ostream* out) { *out << c.what; }
};

class DuringARoll : public IgnoredInput, public ::testing::WithParamInterface<DuringARollCase>
{};

// Inside a roll the event loop runs, but "Shoot", the boxes and the dice
// take nothing: the input changes nothing in the wait it comes in, no
// second roll starts, and the roll ends as it would have without it.
TEST_P(DuringARoll, ChangesNothing)
{
    startTurnWith({1, 1, 1, 2, 3});
    clickDie(4);
    int waits = 0;
    // Set only after startTurnWith, whose own roll would otherwise be counted too.
    duringRoll = [&] {
        // Acts once, at wait 100 of 256, in the seventh of sixteen frames. A nested roll would
        // call this function as well and push the count past 256.
        if (++waits != 100)
            return;
        // Both snapshots are taken within one wait, because the tumbling die changes the picture
        // from frame to frame.
        const SheetSnapshot before = snapshot();
        GetParam().input(*this);
        EXPECT_EQ(snapshot(), before);
    };
    rollTo({5});
    sleeps.clear();
    pressShoot();
    EXPECT_EQ(waits, 256) << "a second roll started";
    // These checks catch input that takes effect only after its wait: another throw would move on
    // to "Select", and a late mark or choice would still stand here.
    EXPECT_EQ(info(), "3rd Roll");
    EXPECT_EQ(state().DieFace.items, (std::array<int, 5>{1, 1, 1, 5, 3}));
    EXPECT_TRUE(markedSlots().empty());
    EXPECT_EQ(state().ChosenBox, 0);
}

// Die 4 is the one the test marks and throws; the "thrown" cases must follow if that slot changes.
INSTANTIATE_TEST_SUITE_P(
    Desk, DuringARoll,
    ::testing::Values(DuringARollCase{"Shoot", [](IgnoredInput& fx) { fx.pressShoot(); }},
                      DuringARollCase{"Return", keyPress(Qt::Key_Return)},
                      DuringARollCase{"the space bar", keyPress(Qt::Key_Space)},
                      DuringARollCase{"a box's name", [](IgnoredInput& fx) { fx.clickLabel(VelmoSection, rules::Chaos); }},
                      DuringARollCase{"a box's score", [](IgnoredInput& fx) { fx.clickCell(NumberSection, 2); }},
                      DuringARollCase{"the arrows", upAndDown()},
                      DuringARollCase{"a die that is not thrown", dieClick(1)},
                      DuringARollCase{"the die that is thrown", dieClick(4)},
                      DuringARollCase{"a die's key", keyPress(Qt::Key_2)},
                      DuringARollCase{"the thrown die's key", keyPress(Qt::Key_4)}));

} // namespace
