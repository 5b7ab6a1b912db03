#include "DeskFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

using namespace game;
using namespace desk;

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString spoken(QObject* object)
{
    return accessible(object)->text(QAccessible::Name);
}

// The desk as a screen reader sees it, through Qt's accessibility
// interfaces. Qt passes on the events that tell of changes only while a
// screen reader listens: the game played over the accessibility bus, in
// tests/x11, hears them.
class DeskAccessibility : public DeskTest
{
public:
    QAccessibleInterface* die(int slot) const { return accessible(diceBoard())->child(slot - 1); }

    void pressBox(int section, int box)
    {
        accessible(boxLabel(section, box))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    void toggleDie(int slot) { die(slot)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction()); }
};

// Both the name and the score of a box read the box: its name, its score
// and its state, selected while it is chosen.
TEST_F(DeskAccessibility, EveryBoxReadsItsNameScoreAndState)
{
    pressShoot();
    rollAndChoose({{6, 6, 1, 2, 3}, NumberSection, 6});
    pressShoot();
    rollTo({4, 4, 4, 2, 5});
    pressShoot();
    clickCell(NumberSection, 4);

    const struct
    {
        int section;
        int box;
        QString spoken;
        bool selected;
    } boxes[] = {
        {NumberSection, 4, "Fours 12, chosen", true},
        {NumberSection, 6, "Sixes 12, fixed", false},
        {VelmoSection, 2, "Three of A Kind 19, open", false},
        {NumberSection, 1, "Star 0, open", false},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.spoken.toStdString());
        for (QObject* control : {static_cast<QObject*>(boxLabel(box.section, box.box)),
                                 static_cast<QObject*>(boxCell(box.section, box.box))}) {
            QAccessibleInterface* item = accessible(control);
            EXPECT_EQ(item->text(QAccessible::Name), box.spoken);
            EXPECT_EQ(item->role(), QAccessible::ListItem);
            EXPECT_TRUE(item->state().selectable);
            EXPECT_EQ(bool(item->state().selected), box.selected);
            EXPECT_EQ(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        }
    }
}

// Every total reads its caption and its number, and the information line
// its text.
TEST_F(DeskAccessibility, TotalsAndTheInformationLineReadTheirTexts)
{
    pressShoot();
    rollAndChoose({{6, 6, 6, 6, 2}, NumberSection, 6});
    pressShoot();
    rollAndChoose({{2, 3, 4, 5, 6}, VelmoSection, 3});

    const std::pair<layout::TotalCell, QString> totals[] = {
        {layout::NTotal, "Total 24"},
        {layout::BnScore1, "Bonus 63-70 0"},
        {layout::BnScore2, "Bonus 71-78 0"},
        {layout::BnScore3, "Bonus 79- 0"},
        {layout::NSTotal, "Number Section Total 24"},
        {layout::VSTotal, "Velmo Section Total 30"},
        {layout::GTScore, "Game Total 54"},
    };
    for (const auto& [cell, text] : totals) {
        EXPECT_EQ(spoken(totalCell(cell)), text);
        EXPECT_EQ(accessible(totalCell(cell))->role(), QAccessible::StaticText);
    }
    EXPECT_EQ(spoken(infoLabel()), "2nd Roll");
}

// The board holds the five dice in slot order, each a check box named by
// the face in view and its colour, checked while it is marked, where the
// die lies.
TEST_F(DeskAccessibility, DiceReadTheirFacesColoursAndMarks)
{
    QAccessibleInterface* board = accessible(diceBoard());
    EXPECT_EQ(board->text(QAccessible::Name), "Dice");
    EXPECT_EQ(board->role(), QAccessible::Grouping);
    ASSERT_EQ(board->childCount(), 5);
    EXPECT_EQ(die(1)->text(QAccessible::Name), "blank");

    startTurnWith({1, 2, 3, 4, 6});
    clickDie(5);
    const QString names[] = {"star, orange", "2, blue", "3, green", "4, green", "6, orange"};
    for (int slot = 1; slot <= 5; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(die(slot)->text(QAccessible::Name), names[slot - 1]);
        EXPECT_EQ(die(slot)->role(), QAccessible::CheckBox);
        EXPECT_EQ(bool(die(slot)->state().checked), slot == 5);
        EXPECT_EQ(board->indexOfChild(die(slot)), slot - 1);
        EXPECT_EQ(die(slot)->parent(), board);
        const QRect square(diceBoard()->mapToGlobal(QPoint(layout::faceLeft(slot), layout::FaceTop)),
                           QSize(64, 64));
        EXPECT_EQ(die(slot)->rect(), square);
        EXPECT_EQ(board->childAt(square.center().x(), square.center().y()), die(slot));
    }
    EXPECT_EQ(board->childAt(diceBoard()->mapToGlobal(QPoint(88, 40)).x(),
                             diceBoard()->mapToGlobal(QPoint(88, 40)).y()),
              nullptr)
        << "between two dice";
    EXPECT_EQ(diceBoard()->accessibleDescription(), "star, 2, 3, 4, 6 (marked)");

    // The next turn leaves the dice in view, all marked for its first roll.
    clickLabel(VelmoSection, 8);
    pressShoot();
    ASSERT_EQ(info(), "1st Roll");
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(die(slot)->text(QAccessible::Name), names[slot - 1]);
        EXPECT_TRUE(die(slot)->state().checked);
    }
}

// A situation of the game, reached by clicks, in which a control is acted on.
struct Situation
{
    const char* when;
    std::function<void(DeskTest&)> reach;
    bool duringRoll;  // the action comes while the next roll tumbles
};

const Situation Ready{"ready", [](DeskTest&) {}, false};
const Situation BeforeTheFirstRoll{"before the first roll", [](DeskTest& t) { t.pressShoot(); }, false};
const Situation WhileRolling{"while the dice roll", [](DeskTest& t) { t.pressShoot(); }, true};
const Situation AfterARoll{"after a roll", [](DeskTest& t) { t.startTurnWith({2, 2, 6, 6, 6}); }, false};
const Situation WithABoxChosen{"with a box chosen",
                               [](DeskTest& t) {
                                   t.startTurnWith({2, 2, 6, 6, 6});
                                   t.clickLabel(VelmoSection, 5);
                               },
                               false};
const Situation WithADieMarked{"with a die marked",
                               [](DeskTest& t) {
                                   t.startTurnWith({2, 2, 6, 6, 6});
                                   t.clickDie(2);
                               },
                               false};
const Situation WithTheBoxFixed{"with the box fixed",
                                [](DeskTest& t) {
                                    t.pressShoot();
                                    t.rollAndChoose({{2, 2, 6, 6, 6}, VelmoSection, 5});
                                    t.pressShoot();
                                    t.rollTo({3, 3, 3, 2, 2});
                                    t.pressShoot();
                                },
                                false};
const Situation WithNoRollLeft{"with no roll left",
                               [](DeskTest& t) {
                                   t.startTurnWith({2, 2, 6, 6, 6});
                                   for (int roll = 0; roll < 2; ++roll) {
                                       t.clickDie(1);
                                       t.pressShoot();
                                   }
                               },
                               false};

enum class Control { FullHouse, SecondDie };

struct ActionCase
{
    Control control;
    Situation situation;
    bool changesTheGame;

    friend void PrintTo(const ActionCase& c, std::ostream* out)
    {
        *out << (c.control == Control::FullHouse ? "Full House " : "the second die ") << c.situation.when;
    }
};

class AccessibleActions : public DeskAccessibility, public ::testing::WithParamInterface<ActionCase>
{
public:
    // What the desk holds after the situation and then the action, on a fresh desk.
    SheetSnapshot outcome(const std::function<void()>& act)
    {
        startDesk();
        const Situation& situation = GetParam().situation;
        situation.reach(*this);
        if (situation.duringRoll) {
            int waits = 0;
            duringRoll = [&] {
                if (++waits == 10 && act)
                    act();
            };
            rollTo({4, 4, 4, 4, 1});
            pressShoot();
            duringRoll = nullptr;
        } else if (act) {
            act();
        }
        return snapshot();
    }
};

// A box's "Press" chooses it, and a die's "Toggle" marks it, exactly as a
// click does: what a click would ignore, the action ignores too.
TEST_P(AccessibleActions, ActExactlyAsAClick)
{
    const bool onBox = GetParam().control == Control::FullHouse;
    const SheetSnapshot byAction = outcome([&] { onBox ? pressBox(VelmoSection, 5) : toggleDie(2); });
    const SheetSnapshot byClick = outcome([&] { onBox ? clickLabel(VelmoSection, 5) : clickDie(2); });
    const SheetSnapshot untouched = outcome({});
    EXPECT_TRUE(byAction == byClick);
    EXPECT_EQ(byAction != untouched, GetParam().changesTheGame);
}

INSTANTIATE_TEST_SUITE_P(
    DeskAccessibility, AccessibleActions,
    ::testing::Values(ActionCase{Control::FullHouse, Ready, false},
                      ActionCase{Control::FullHouse, BeforeTheFirstRoll, false},
                      ActionCase{Control::FullHouse, WhileRolling, false},
                      ActionCase{Control::FullHouse, AfterARoll, true},
                      ActionCase{Control::FullHouse, WithABoxChosen, true},
                      ActionCase{Control::FullHouse, WithADieMarked, true},
                      ActionCase{Control::FullHouse, WithTheBoxFixed, false},
                      ActionCase{Control::FullHouse, WithNoRollLeft, true},
                      ActionCase{Control::SecondDie, Ready, false},
                      ActionCase{Control::SecondDie, BeforeTheFirstRoll, false},
                      ActionCase{Control::SecondDie, WhileRolling, false},
                      ActionCase{Control::SecondDie, AfterARoll, true},
                      ActionCase{Control::SecondDie, WithABoxChosen, true},
                      ActionCase{Control::SecondDie, WithADieMarked, true},
                      ActionCase{Control::SecondDie, WithNoRollLeft, false}));

} // namespace
