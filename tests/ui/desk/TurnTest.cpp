#include "DeskFixture.h"

#include <QAction>

#include <numeric>

using namespace game;
using namespace desk;
using namespace palette;

namespace {

class TurnController : public DeskTest
{
public:
    bool boardShowsFaces() const
    {
        const QImage& board = diceBoard()->picture();
        return QColor(board.pixel(layout::faceLeft(1) + 32, layout::FaceTop + 32)) != BoardColor;
    }
};

// What the desk makes of a "Shoot": the phase's text, the rings of the dice
// marked, and the animation's sleeps, one for each wait of a roll. The
// phases, marks and waits themselves are the game's, checked by its own
// table of transitions.
struct PhaseCase
{
    const char* situation;
    std::function<void(TurnController&)> setUp;  // reaches the phase and situation
    const char* infoAfter;
    std::vector<int> ringedAfter;
    int sleepsDuringShoot;
};

class PhaseTable : public TurnController, public ::testing::WithParamInterface<PhaseCase>
{};

void PrintTo(const PhaseCase& c, std::ostream* os)
{
    *os << c.situation;
}

const std::vector<int> AllSlots{1, 2, 3, 4, 5};

// One "Shoot" in every phase and situation.
TEST_P(PhaseTable, ShootShowsThePhaseAndTheMarks)
{
    const PhaseCase& c = GetParam();
    c.setUp(*this);
    sleeps.clear();
    rollTo({2, 3, 4, 5, 6});
    pressShoot();
    EXPECT_EQ(info(), c.infoAfter);
    EXPECT_EQ(ringedSlots(), c.ringedAfter);
    EXPECT_EQ(static_cast<int>(sleeps.size()), c.sleepsDuringShoot);
}

void toSecondRoll(TurnController& t)
{
    t.pressShoot();
    t.rollTo({1, 1, 1, 2, 3});
    t.pressShoot();
}

void toThirdRoll(TurnController& t)
{
    toSecondRoll(t);
    t.clickDie(5);
    t.pressShoot();
}

void toSelect(TurnController& t)
{
    toThirdRoll(t);
    t.clickDie(5);
    t.pressShoot();
}

INSTANTIATE_TEST_SUITE_P(
    EveryPhase, PhaseTable,
    ::testing::Values(
        PhaseCase{"ready", [](TurnController&) {}, "1st Roll", AllSlots, 0},
        PhaseCase{"first roll", [](TurnController& fx) { fx.pressShoot(); }, "2st Roll", {}, 256},
        PhaseCase{"second roll with a chosen box",
                  [](TurnController& fx) { toSecondRoll(fx); fx.clickLabel(VelmoSection, 8); }, "1st Roll", AllSlots,
                  0},
        PhaseCase{"second roll with marked dice", [](TurnController& fx) { toSecondRoll(fx); fx.clickDie(2); },
                  "3rd Roll", {}, 256},
        PhaseCase{"second roll with nothing marked or chosen", toSecondRoll, "2st Roll", {}, 256},
        PhaseCase{"third roll with a chosen box",
                  [](TurnController& fx) { toThirdRoll(fx); fx.clickCell(NumberSection, 1); }, "1st Roll", AllSlots,
                  0},
        PhaseCase{"third roll with marked dice", [](TurnController& fx) { toThirdRoll(fx); fx.clickDie(1); },
                  "Select", {}, 256},
        PhaseCase{"third roll with nothing marked or chosen", toThirdRoll, "3rd Roll", {}, 256},
        PhaseCase{"select with a chosen box",
                  [](TurnController& fx) { toSelect(fx); fx.clickLabel(NumberSection, 2); }, "1st Roll", AllSlots, 0},
        PhaseCase{"select with nothing chosen", toSelect, "Select", {}, 0}));

// The first press clears and marks; the faces of a finished turn stay on
// view, ringed, until the next turn's first roll.
TEST_F(TurnController, KeepsTheLastTurnsDiceOnViewUntilTheNextRoll)
{
    EXPECT_EQ(info(), "Ready");
    pressShoot();
    EXPECT_EQ(info(), "1st Roll");
    EXPECT_EQ(markedSlots(), AllSlots);
    EXPECT_FALSE(boardShowsFaces());

    rollTo({6, 6, 2, 2, 3});
    pressShoot();
    clickLabel(NumberSection, 6);
    pressShoot();
    EXPECT_EQ(info(), "1st Roll");
    EXPECT_EQ(markedSlots(), AllSlots);
    EXPECT_TRUE(boardShowsFaces());
    EXPECT_EQ(state().DieFace.items, (std::array<int, 5>{}));
}

// New Game drops the game in any phase; the next "Shoot" starts afresh.
TEST_F(TurnController, NewGameReturnsToReady)
{
    toThirdRoll(*this);
    clickLabel(VelmoSection, 2);
    chooseNewGame();
    EXPECT_EQ(state().Phase, PhaseReady);
    EXPECT_EQ(info(), "Ready.");
    EXPECT_EQ(cellText(VelmoSection, 2), "0 ");
    EXPECT_EQ(state().ChosenBox, 0);
    pressShoot();
    EXPECT_EQ(info(), "1st Roll");
}

// The test's own reading of the bonus bands, to check the desk against.
int bonusFor(int raw)
{
    return raw >= 79 ? 75 : raw >= 71 ? 55 : raw >= 63 ? 35 : 0;
}

int shownValue(const QString& text)
{
    EXPECT_TRUE(text.endsWith(u' ')) << text.toStdString();
    return text.trimmed().toInt();
}

const GameTurn WholeGame[] = {
    {{1, 1, 1, 2, 3}, 1, 1}, {{2, 2, 2, 2, 5}, 1, 2}, {{3, 3, 3, 3, 4}, 1, 3}, {{4, 4, 4, 1, 6}, 1, 4},
    {{5, 5, 5, 5, 2}, 1, 5}, {{6, 6, 6, 6, 6}, 2, 9}, {{2, 2, 5, 5, 3}, 2, 1}, {{1, 1, 6, 6, 6}, 2, 6},
    {{1, 2, 3, 4, 5}, 2, 3}, {{2, 5, 5, 5, 2}, 2, 4}, {{3, 3, 3, 4, 4}, 2, 5}, {{6, 6, 6, 6, 2}, 1, 6},
    {{1, 6, 6, 6, 6}, 2, 7}, {{3, 3, 3, 2, 1}, 2, 2}, {{2, 3, 4, 6, 6}, 2, 8},
};

// A whole game of fifteen turns through real clicks: after every choice the
// totals equal the sums of the counted cells, and the fifteenth fix ends it.
TEST_F(TurnController, PlaysAWholeGameThroughClicks)
{
    pressShoot();
    for (const GameTurn& turn : WholeGame) {
        rollAndChoose(turn);

        auto countedSum = [&](int section) {
            int sum = 0;
            for (int box = 1; box <= boxCount(section); ++box) {
                const auto& scored = section == NumberSection ? state().NumberBoxes[box]
                                                              : state().VelmoBoxes[box];
                if (scored.State != BoxOpen)
                    sum += shownValue(cellText(section, box));
            }
            return sum;
        };
        const int raw = countedSum(NumberSection);
        const int velmo = countedSum(VelmoSection);
        EXPECT_EQ(shownValue(totalText(layout::NTotal)), raw);
        EXPECT_EQ(shownValue(totalText(layout::BnScore1)), raw >= 63 && raw <= 70 ? 35 : 0);
        EXPECT_EQ(shownValue(totalText(layout::BnScore2)), raw >= 71 && raw <= 78 ? 55 : 0);
        EXPECT_EQ(shownValue(totalText(layout::BnScore3)), raw >= 79 ? 75 : 0);
        EXPECT_EQ(shownValue(totalText(layout::NSTotal)), raw + bonusFor(raw));
        EXPECT_EQ(shownValue(totalText(layout::VSTotal)), velmo);
        EXPECT_EQ(shownValue(totalText(layout::GTScore)), raw + bonusFor(raw) + velmo);
        EXPECT_EQ(state().GrandTotal, raw + bonusFor(raw) + velmo);
        pressShoot();
    }
    EXPECT_EQ(info(), "Ready.");
    EXPECT_EQ(state().Phase, PhaseReady);
    // 3 + 8 + 12 + 12 + 20 + 24 = 79 earns the top band; the Velmo boxes add 457.
    EXPECT_EQ(totalText(layout::NTotal), "79 ");
    EXPECT_EQ(totalText(layout::BnScore3), "75 ");
    EXPECT_EQ(totalText(layout::VSTotal), "457 ");
    EXPECT_EQ(state().GrandTotal, 611);

    pressShoot();
    EXPECT_EQ(info(), "1st Roll");
    for (int section : {NumberSection, VelmoSection})
        for (int box = 1; box <= boxCount(section); ++box)
            EXPECT_EQ(cellText(section, box), "0 ");
}

// Choose boxes so that the Number Section's raw total lands on each band edge.
class BonusBands : public TurnController, public ::testing::WithParamInterface<int>
{
protected:
    // Dice counts per face whose Number boxes sum to the raw total.
    static std::array<int, 7> countsFor(int raw)
    {
        for (int code = 0; code < 7776 * 6; ++code) {
            std::array<int, 7> counts{};
            int sum = 0;
            int rest = code;
            for (int face = 1; face <= 6; ++face, rest /= 6) {
                counts[face] = rest % 6;
                sum += counts[face] * face;
            }
            if (sum == raw)
                return counts;
        }
        ADD_FAILURE() << "no counts for " << raw;
        return {};
    }

    // Five dice with exactly count dice of face.
    static std::vector<int> diceWith(int face, int count)
    {
        std::vector<int> dice(5, face == 2 ? 3 : 2);
        std::fill_n(dice.begin(), count, face);
        return dice;
    }
};

TEST_P(BonusBands, ShowsTheBonusOfTheRawTotal)
{
    const int raw = GetParam();
    const auto counts = countsFor(raw);
    pressShoot();
    for (int face = 1; face <= 6; ++face) {
        rollTo(diceWith(face, counts[face]));
        pressShoot();
        clickLabel(NumberSection, face);
        if (face < 6)
            pressShoot();
    }
    const int bonus = bonusFor(raw);
    EXPECT_EQ(totalText(layout::NTotal), QString::number(raw) + u' ');
    EXPECT_EQ(totalText(layout::BnScore1), bonus == 35 ? "35 " : "0 ");
    EXPECT_EQ(totalText(layout::BnScore2), bonus == 55 ? "55 " : "0 ");
    EXPECT_EQ(totalText(layout::BnScore3), bonus == 75 ? "75 " : "0 ");
    EXPECT_EQ(totalText(layout::NSTotal), QString::number(raw + bonus) + u' ');
    EXPECT_EQ(totalText(layout::GTScore), QString::number(raw + bonus) + u' ');
}

INSTANTIATE_TEST_SUITE_P(BandEdges, BonusBands, ::testing::Values(62, 63, 70, 71, 78, 79, 105));

// Choosing a box that lifts the raw total into a band shows the bonus at
// once; un-choosing it takes the bonus away again.
TEST_F(TurnController, ChoosingAndUnchoosingMovesTheBonus)
{
    pressShoot();
    for (const GameTurn& turn : {GameTurn{{6, 6, 6, 6, 6}, 1, 6}, GameTurn{{5, 5, 5, 5, 5}, 1, 5}}) {
        rollAndChoose(turn);
        pressShoot();
    }
    rollTo({2, 2, 2, 1, 1});
    pressShoot();
    ASSERT_EQ(totalText(layout::NTotal), "55 ");
    clickLabel(NumberSection, 2);  // 55 + 6 = 61: no band yet
    EXPECT_EQ(totalText(layout::BnScore1), "0 ");
    clickLabel(NumberSection, 2);
    clickCell(NumberSection, 1);  // 55 + 2 = 57
    EXPECT_EQ(totalText(layout::NSTotal), "57 ");
    clickDie(4);
    clickDie(5);
    rollTo({2, 2});
    pressShoot();  // five 2s: Dues 10 lifts 55 to 65
    clickLabel(NumberSection, 2);
    EXPECT_EQ(totalText(layout::NTotal), "65 ");
    EXPECT_EQ(totalText(layout::BnScore1), "35 ");
    EXPECT_EQ(totalText(layout::NSTotal), "100 ");
    clickCell(NumberSection, 2);
    EXPECT_EQ(totalText(layout::NTotal), "55 ");
    EXPECT_EQ(totalText(layout::BnScore1), "0 ");
    EXPECT_EQ(totalText(layout::NSTotal), "55 ");
    EXPECT_EQ(state().GrandTotal, 55);
}

class BoxChoice : public TurnController
{};

// Choosing A then B releases A; choosing the same box twice releases it.
TEST_F(BoxChoice, MovesAndDropsTheChoice)
{
    toSecondRoll(*this);  // 1 1 1 2 3: Three of A Kind 30, CHAOS 30, Star 3
    clickDie(1);
    clickLabel(VelmoSection, rules::ThreeOfAKind);
    EXPECT_TRUE(markedSlots().empty()) << "choosing unmarks every die";
    EXPECT_EQ(boxCell(VelmoSection, 2)->backgroundColor(), ChosenRowColor);
    EXPECT_EQ(state().GrandTotal, 30);

    clickCell(NumberSection, 1);
    EXPECT_EQ(state().VelmoBoxes[2].State, BoxOpen);
    EXPECT_EQ(boxLabel(VelmoSection, 2)->backgroundColor(), EvenRowColor);
    EXPECT_EQ(state().ChosenSection, NumberSection);
    EXPECT_EQ(state().ChosenBox, 1);
    EXPECT_EQ(state().GrandTotal, 3);

    clickLabel(NumberSection, 1);  // the label and the cell are one box
    EXPECT_EQ(state().ChosenSection, 0);
    EXPECT_EQ(state().ChosenBox, 0);
    EXPECT_EQ(boxCell(NumberSection, 1)->backgroundColor(), OddRowColor);
    EXPECT_EQ(totalText(layout::GTScore), "0 ");
    EXPECT_EQ(state().GrandTotal, 0);
}

// New Game in the middle of a roll clears at once; the roll then returns at
// once without drawing, rolls nothing, and the "Shoot" that started it
// changes nothing more. Each frame draws all five dice before its waits.
TEST_F(TurnController, NewGameDuringARollEndsTheRoll)
{
    for (const auto& [newGameAtWait, draws] : {std::pair{1, 5u}, {40, 15u}}) {
        SCOPED_TRACE(newGameAtWait);
        chooseNewGame();
        pressShoot();
        int waits = 0;
        duringRoll = [&, newGameAtWait = newGameAtWait] {
            if (++waits == newGameAtWait)
                chooseNewGame();
        };
        rollTo({6, 6, 6, 6, 6});
        sleeps.clear();
        pressShoot();
        EXPECT_EQ(static_cast<int>(sleeps.size()), newGameAtWait) << "the roll ended with the wait of New Game";
        EXPECT_EQ(drawIndex, draws) << "the frames before New Game drew, none after";
        EXPECT_EQ(info(), "Ready.");
        EXPECT_EQ(state().Phase, PhaseReady);
        EXPECT_EQ(state().Rolling, 0);
        EXPECT_EQ(state().DieFace.items, (std::array<int, 5>{}));
        EXPECT_EQ(state().FaceCount.items, (std::array<int, 6>{}));
        EXPECT_FALSE(boardShowsFaces());
        EXPECT_TRUE(markedSlots().empty());
        for (int box = 1; box <= 9; ++box)
            EXPECT_EQ(cellText(VelmoSection, box), "0 ");

        duringRoll = nullptr;
        pressShoot();
        EXPECT_EQ(info(), "1st Roll");
    }
}

// A new game started inside an interrupted roll plays as any game does: its
// first "Shoot" starts it, its second rolls five dice and shows "2st Roll",
// and the interrupted roll neither draws nor counts anything when it resumes.
TEST_F(TurnController, NewGameInsideAnInterruptedRollPlaysOn)
{
    pressShoot();
    int waits = 0;
    duringRoll = [&] {
        if (++waits != 40)
            return;
        chooseNewGame();
        pressShoot();
        EXPECT_EQ(info(), "1st Roll");
        rollTo({2, 2, 5, 5, 3});
        pressShoot();
        EXPECT_EQ(info(), "2st Roll");
    };
    rollTo({6, 6, 6, 6, 6});
    sleeps.clear();
    pressShoot();
    EXPECT_EQ(sleeps.size(), 40u + 256u);
    EXPECT_EQ(info(), "2st Roll");
    EXPECT_EQ(state().Phase, PhaseRoll2);
    EXPECT_EQ(state().Rolling, 0);
    EXPECT_EQ(state().DieFace.items, (std::array<int, 5>{2, 2, 5, 5, 3}));
    EXPECT_EQ(cellText(VelmoSection, rules::TwoPairSameColor), "17 ");
    EXPECT_TRUE(markedSlots().empty());

    duringRoll = nullptr;
    clickDie(5);
    rollTo({5});
    pressShoot();
    EXPECT_EQ(info(), "3rd Roll");
    EXPECT_EQ(state().DieFace.items, (std::array<int, 5>{2, 2, 5, 5, 5}));
}

// A roll interrupted in its turn's last roll must not move the phase of the
// game played meanwhile: that game reached "Select", and the interrupted
// "Shoot" once stepped past the last phase into memory that was no phase at
// all.
TEST_F(TurnController, InterruptedLastRollLeavesTheNewGamesPhase)
{
    toThirdRoll(*this);
    clickDie(1);
    int waits = 0;
    duringRoll = [&] {
        if (++waits != 20)
            return;
        duringRoll = nullptr;
        chooseNewGame();
        toSelect(*this);
        ASSERT_EQ(info(), "Select");
    };
    rollTo({4});
    pressShoot();
    EXPECT_EQ(state().Phase, PhaseSelect);
    EXPECT_EQ(info(), "Select");
    EXPECT_EQ(state().Rolling, 0);
}

// New Game and "Shoot" in the last frame of a roll: the new turn's dice are
// marked but not yet thrown. The interrupted roll once went on to count
// them and to evaluate five empty slots, which wrote before the start of
// the face counts.
TEST_F(TurnController, NewGameAndShootInTheLastFrameOfARoll)
{
    toSecondRoll(*this);
    int waits = 0;
    duringRoll = [&] {
        if (++waits != 250)
            return;
        chooseNewGame();
        pressShoot();
    };
    sleeps.clear();
    pressShoot();
    EXPECT_EQ(sleeps.size(), 250u);
    EXPECT_EQ(info(), "1st Roll");
    EXPECT_EQ(state().Phase, PhaseRoll1);
    EXPECT_EQ(markedSlots(), AllSlots);
    EXPECT_EQ(state().DieFace.items, (std::array<int, 5>{}));
    EXPECT_EQ(state().FaceCount.items, (std::array<int, 6>{}));

    duringRoll = nullptr;
    rollTo({3, 3, 3, 3, 3});
    pressShoot();
    EXPECT_EQ(info(), "2st Roll");
    EXPECT_EQ(cellText(VelmoSection, rules::Velmos), "90 ");
}

} // namespace
