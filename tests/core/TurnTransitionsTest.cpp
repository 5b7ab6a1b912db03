#include "core/game/Game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace {

using namespace game;

// A game without a window, every die settling on a 2, that writes down what
// it tells of itself: the events of the game, and how many waits its rolls
// made.
class ToldGame : private GameObserver
{
public:
    Game game{[](int) { return 1; }, *this};
    std::string told;
    int waits{};

    // Forgets what was told so far.
    void listen()
    {
        told.clear();
        waits = 0;
    }

    // Runs in every wait of a roll, as the events a window lets through.
    std::function<void(int wait)> duringRoll;

private:
    void tell(const std::string& event) { told += (told.empty() ? "" : ", ") + event; }

    void sheetCleared() override { tell("cleared"); }
    void rollStarted(const rules::SlotSet& thrown) override
    {
        std::string numbers;
        for (int slot = 1; slot <= rules::DiceCount; ++slot)
            if (thrown[slot])
                numbers += std::to_string(slot);
        tell("thrown " + numbers);
    }
    void rollFinished(const rules::Dice&) override { tell("settled"); }
    void boxFixed(int section, int box, int score) override
    {
        tell("fixed " + std::to_string(section) + "/" + std::to_string(box) + " = " + std::to_string(score));
    }
    void gameOver() override { tell("over"); }
    void rollWait() override
    {
        ++waits;
        if (duringRoll)
            duringRoll(waits);
    }
};

using Steps = std::function<void(Game&)>;

void shoot(Game& game)
{
    game.Shoot();
}

void newGame(Game& game)
{
    game.NewGame();
}

// Runs the steps in turn.
Steps then(Steps first, Steps second)
{
    return [=](Game& game) {
        first(game);
        second(game);
    };
}

Steps choose(int section, int box)
{
    return [=](Game& game) { game.ChooseBox(section, box); };
}

Steps mark(int slot)
{
    return [=](Game& game) { game.ToggleMark(slot); };
}

const Steps ready = [](Game&) {};
const Steps firstRoll = shoot;
const Steps secondRoll = then(shoot, shoot);
const Steps thirdRoll = then(secondRoll, then(mark(1), shoot));
const Steps noRollLeft = then(thirdRoll, then(mark(1), shoot));

// Every box but VELMOS fixed, one turn each, and the last turn rolled.
const Steps lastTurn = [](Game& game) {
    game.Shoot();
    for (int index = 0; index + 1 < SheetBoxCount; ++index) {
        game.Shoot();
        game.ChooseBox(boxAt(index).section, boxAt(index).box);
        game.Shoot();
    }
    game.Shoot();
};

struct Transition
{
    const char* from;
    Steps reach;  // the phase and the situation
    Steps event;
    int phaseAfter;
    const char* markedAfter;  // the slots marked, as "25"
    const char* told;         // the game's events, in order
    int waits;                // a roll's sixteen frames of sixteen waits, or none
};

std::string markedSlots(const GameState& state)
{
    std::string marked;
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        if (state.DieMarked[slot] != 0)
            marked += std::to_string(slot);
    return marked;
}

void PrintTo(const Transition& t, std::ostream* out)
{
    *out << t.from;
}

class TurnTransitions : public ::testing::TestWithParam<Transition>
{};

// One event in each phase and situation of a turn: the phase it leads to,
// the dice it leaves marked and what the game does on the way, told by its
// events.
TEST_P(TurnTransitions, LeadToThePhaseAndEffectOfTheTable)
{
    const Transition& row = GetParam();
    ToldGame played;
    row.reach(played.game);
    played.listen();

    row.event(played.game);

    EXPECT_EQ(played.game.state().Phase, row.phaseAfter);
    EXPECT_EQ(markedSlots(played.game.state()), row.markedAfter);
    EXPECT_EQ(played.told, row.told);
    EXPECT_EQ(played.waits, row.waits);
    EXPECT_EQ(played.game.state().Rolling, 0);
}

constexpr int Roll = Game::RollFrames * Game::WaitsPerFrame;

INSTANTIATE_TEST_SUITE_P(
    Shoot, TurnTransitions,
    ::testing::Values(
        Transition{"ready", ready, shoot, PhaseRoll1, "12345", "cleared", 0},
        Transition{"before the first roll", firstRoll, shoot, PhaseRoll2, "", "thrown 12345, settled", Roll},
        Transition{"second roll, a box chosen", then(secondRoll, choose(VelmoSection, rules::Chaos)), shoot,
                   PhaseRoll1, "12345", "fixed 2/8 = 10", 0},
        Transition{"second roll, dice marked", then(secondRoll, then(mark(2), mark(5))), shoot, PhaseRoll3, "",
                   "thrown 25, settled", Roll},
        Transition{"second roll, nothing marked or chosen", secondRoll, shoot, PhaseRoll2, "", "", Roll},
        Transition{"third roll, a box chosen", then(thirdRoll, choose(NumberSection, 2)), shoot, PhaseRoll1,
                   "12345", "fixed 1/2 = 10", 0},
        Transition{"third roll, dice marked", then(thirdRoll, mark(3)), shoot, PhaseSelect, "", "thrown 3, settled",
                   Roll},
        Transition{"third roll, nothing marked or chosen", thirdRoll, shoot, PhaseRoll3, "", "", Roll},
        Transition{"no roll left, a box chosen", then(noRollLeft, choose(VelmoSection, rules::Velmos)), shoot,
                   PhaseRoll1, "12345", "fixed 2/9 = 85", 0},
        Transition{"no roll left, nothing chosen", noRollLeft, shoot, PhaseSelect, "", "", 0},
        Transition{"the last box chosen", then(lastTurn, choose(VelmoSection, rules::Velmos)), shoot, PhaseReady, "",
                   "fixed 2/9 = 85, over", 0}));

INSTANTIATE_TEST_SUITE_P(
    NewGame, TurnTransitions,
    ::testing::Values(Transition{"ready", ready, newGame, PhaseReady, "", "cleared", 0},
                      Transition{"before the first roll", firstRoll, newGame, PhaseReady, "", "cleared", 0},
                      Transition{"second roll, a box chosen", then(secondRoll, choose(1, 1)), newGame, PhaseReady, "",
                                 "cleared", 0},
                      Transition{"third roll, a die marked", then(thirdRoll, mark(4)), newGame, PhaseReady, "",
                                 "cleared", 0},
                      Transition{"no roll left", noRollLeft, newGame, PhaseReady, "", "cleared", 0},
                      Transition{"the game over", then(lastTurn, then(choose(2, 9), shoot)), newGame, PhaseReady, "",
                                 "cleared", 0}));

// Clicks on boxes and dice never move the phase.
INSTANTIATE_TEST_SUITE_P(
    Clicks, TurnTransitions,
    ::testing::Values(Transition{"second roll, a box chosen", secondRoll, choose(1, 4), PhaseRoll2, "", "", 0},
                      Transition{"second roll, a die marked", secondRoll, mark(4), PhaseRoll2, "4", "", 0},
                      Transition{"third roll, a box un-chosen", then(thirdRoll, choose(2, 1)), choose(2, 1),
                                 PhaseRoll3, "", "", 0},
                      Transition{"no roll left, a box chosen", noRollLeft, choose(2, 3), PhaseSelect, "", "", 0}));

struct RollInterruption
{
    const char* what;
    Steps event;
    int phaseInside;
    const char* told;  // the events the interruption caused
    int phaseAfter;
};

void PrintTo(const RollInterruption& r, std::ostream* out)
{
    *out << r.what;
}

class InterruptedRoll : public ::testing::TestWithParam<RollInterruption>
{};

// While the dice roll, "Shoot" and the clicks change nothing; New Game clears
// the sheet at once, and the roll then ends without a word more.
TEST_P(InterruptedRoll, TakesOnlyNewGame)
{
    const RollInterruption& row = GetParam();
    ToldGame played;
    secondRoll(played.game);
    played.game.ToggleMark(2);
    played.listen();
    int phaseInside = -1;
    std::string toldInside;
    played.duringRoll = [&](int wait) {
        if (wait != 100)
            return;
        played.told.clear();
        row.event(played.game);
        phaseInside = played.game.state().Phase;
        toldInside = played.told;
        played.told.clear();
    };

    played.game.Shoot();

    EXPECT_EQ(phaseInside, row.phaseInside);
    EXPECT_EQ(toldInside, row.told);
    EXPECT_EQ(played.game.state().Phase, row.phaseAfter);
    EXPECT_EQ(played.game.state().Rolling, 0);
}

INSTANTIATE_TEST_SUITE_P(
    DuringARoll, InterruptedRoll,
    ::testing::Values(RollInterruption{"Shoot", shoot, PhaseRoll2, "", PhaseRoll3},
                      RollInterruption{"a box chosen", choose(1, 1), PhaseRoll2, "", PhaseRoll3},
                      RollInterruption{"a die marked", mark(3), PhaseRoll2, "", PhaseRoll3},
                      RollInterruption{"New Game", newGame, PhaseReady, "cleared", PhaseReady}));

// What the roll that New Game cut short left behind: it never settles, and
// the game's next roll is a game's first as ever.
TEST(InterruptedRoll, NeverSettlesAndLeavesTheNextGameWhole)
{
    ToldGame played;
    secondRoll(played.game);
    played.game.ToggleMark(2);
    played.duringRoll = [&](int wait) {
        if (wait == 1)
            played.game.NewGame();
    };
    played.listen();
    played.game.Shoot();
    EXPECT_EQ(played.told, "thrown 2, cleared");
    EXPECT_EQ(played.waits, 1);

    played.duringRoll = nullptr;
    played.told.clear();
    played.game.Shoot();
    played.game.Shoot();
    EXPECT_EQ(played.told, "cleared, thrown 12345, settled");
    EXPECT_EQ(played.game.state().Phase, PhaseRoll2);
}

// Everything of the game that a choice or a mark could change.
struct Held
{
    rules::OneBased<ScoreBox, rules::NumberBoxCount> numberBoxes;
    rules::OneBased<ScoreBox, rules::VelmoBoxCount> velmoBoxes;
    rules::OneBased<std::int32_t, rules::DiceCount> marked;
    rules::Dice faces;
    int phase{};
    int chosenSection{};
    int chosenBox{};
    int grandTotal{};
    Totals totals;

    friend bool operator==(const Held&, const Held&) = default;
};

Held heldBy(const Game& game)
{
    const GameState& state = game.state();
    return {state.NumberBoxes, state.VelmoBoxes, state.DieMarked, state.DieFace, state.Phase,
            state.ChosenSection, state.ChosenBox, state.GrandTotal, game.shownTotals()};
}

// What no control of a window sends, but the game refuses all the same: a
// choice of what is no box and a mark of what is no die change nothing,
// and above all do not release the chosen box.
TEST(IgnoredChoices, WhatIsNoBoxOrDieChangesNothing)
{
    const Steps boxFixedThenDieMarked =
        then(then(secondRoll, choose(VelmoSection, rules::Chaos)), then(then(shoot, shoot), mark(3)));
    const std::pair<const char*, Steps> situations[] = {
        {"ready", ready},
        {"a box chosen", then(secondRoll, choose(VelmoSection, rules::Chaos))},
        {"a box fixed and a die marked", boxFixedThenDieMarked},
    };
    for (const auto& [when, reach] : situations) {
        SCOPED_TRACE(when);
        ToldGame played;
        reach(played.game);
        const Held before = heldBy(played.game);
        played.listen();
        for (const auto& [section, box] : {std::pair{3, 1}, {1, 7}, {2, 0}, {0, 0}, {1, 0}, {2, 10}, {-1, 1}})
            played.game.ChooseBox(section, box);
        for (const int slot : {0, 6, -1})
            played.game.ToggleMark(slot);
        EXPECT_TRUE(heldBy(played.game) == before);
        EXPECT_EQ(played.told, "");
    }
}

// The turn counts the boxes fixed: 1 from the first "Shoot", one more for
// every box, 16 once the game is over, and 1 again after New Game.
TEST(GameTurn, CountsTheBoxesFixed)
{
    ToldGame played;
    Game& game = played.game;
    EXPECT_EQ(game.state().turn(), 1);
    game.Shoot();
    for (int index = 0; index < SheetBoxCount; ++index) {
        game.Shoot();
        EXPECT_EQ(game.state().turn(), index + 1);
        game.ChooseBox(boxAt(index).section, boxAt(index).box);
        EXPECT_EQ(game.state().turn(), index + 1) << "a chosen box is not fixed yet";
        game.Shoot();
    }
    EXPECT_EQ(game.state().turn(), 16);
    game.NewGame();
    EXPECT_EQ(game.state().turn(), 1);
}

// Keeps the faces it is told, as a window draws them.
class FaceWatcher : public GameObserver
{
public:
    rules::Dice drawn;

private:
    void dieDrawn(int slot, int face) override { drawn[slot] = face; }
};

// A turn's start blanks DieFace and leaves the last turn's dice on view
// until its first roll throws them; the observers are told every face on
// view, and a cleared sheet has none.
TEST(FacesOnView, StayFromTheLastTurnUntilTheFirstRoll)
{
    FaceWatcher watcher;
    int draws = 0;
    Game game{[&](int range) { return draws++ % range; }, watcher};
    game.Shoot();
    EXPECT_EQ(game.shownFaces(), rules::Dice{});
    game.Shoot();
    const rules::Dice firstTurn = game.state().DieFace;
    ASSERT_NE(firstTurn, rules::Dice{});
    EXPECT_EQ(game.shownFaces(), firstTurn);
    EXPECT_EQ(watcher.drawn, firstTurn);

    game.ChooseBox(VelmoSection, rules::Chaos);
    game.Shoot();
    EXPECT_EQ(game.state().Phase, PhaseRoll1);
    EXPECT_EQ(game.state().DieFace, rules::Dice{});
    EXPECT_EQ(game.shownFaces(), firstTurn);
    EXPECT_EQ(watcher.drawn, firstTurn);

    game.Shoot();
    EXPECT_EQ(game.shownFaces(), game.state().DieFace);
    EXPECT_EQ(watcher.drawn, game.state().DieFace);
    game.NewGame();
    EXPECT_EQ(game.shownFaces(), rules::Dice{});
    EXPECT_EQ(watcher.drawn, rules::Dice{});
}

// Clearing a sheet in play opens and zeroes every box, blanks and unmarks
// the dice, on view too, and drops the choice and the totals shown; the
// phase and the game total stay. A turn's start has every die marked.
TEST(ClearSheet, EmptiesEverythingButThePhaseAndTheGameTotal)
{
    const Steps boxFixed = then(secondRoll, then(choose(NumberSection, 2), shoot));
    const std::pair<const char*, Steps> inPlay[] = {
        {"at a turn's start", boxFixed},
        {"with a box chosen", then(boxFixed, then(shoot, choose(VelmoSection, rules::Chaos)))},
    };
    for (const auto& [when, reach] : inPlay) {
        SCOPED_TRACE(when);
        ToldGame played;
        reach(played.game);
        const GameState& state = played.game.state();
        const int grandTotal = state.GrandTotal;
        ASSERT_GT(grandTotal, 0);
        const int phase = state.Phase;

        played.game.ClearSheet();

        for (const BoxRef box : SheetOrder)
            EXPECT_EQ(state.box(box.section, box.box), ScoreBox{});
        EXPECT_EQ(state.DieMarked, (rules::OneBased<std::int32_t, rules::DiceCount>{}));
        EXPECT_EQ(state.DieFace, rules::Dice{});
        EXPECT_EQ(played.game.shownFaces(), rules::Dice{});
        EXPECT_EQ(state.FaceCount, rules::FaceCounts{});
        EXPECT_FALSE(state.boxChosen());
        EXPECT_EQ(played.game.shownTotals(), Totals{});
        EXPECT_EQ(state.GrandTotal, grandTotal);
        EXPECT_EQ(state.Phase, phase);
    }
}

// A sheet cleared in the middle of a turn leaves blank dice in a phase that
// rolls: a roll of some of them then evaluates the faces thrown and counts
// no blank slot as a face.
TEST(ClearSheet, LeavesATurnThatRollsOnlyTheFacesThrown)
{
    ToldGame played;
    secondRoll(played.game);
    played.game.ClearSheet();
    played.game.ToggleMark(3);
    played.game.Shoot();

    const GameState& state = played.game.state();
    EXPECT_EQ(state.Phase, PhaseRoll3);
    EXPECT_EQ(state.DieFace.items, (std::array<int, 5>{0, 0, 2, 0, 0}));
    EXPECT_EQ(state.FaceCount.items, (std::array<int, 6>{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(state.NumberBoxes[2].Score, 2);
    EXPECT_EQ(state.VelmoBoxes[rules::Chaos].Score, 2);
}

} // namespace
