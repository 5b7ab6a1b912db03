#include "core/game/Game.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using game::PlayedRoll;
using game::PlayedTurn;
using game::Transcript;

constexpr rules::SlotSet AllFive{{true, true, true, true, true}};

// A game whose dice show the faces queued, a frame at a time: each thrown
// die takes the next face, and the last frame's faces are the roll's.
struct QueuedGame : game::GameObserver
{
    QueuedGame()
    {
        game.setRandomSource([this](int) {
            const int face = faces.empty() ? 1 : faces.front();
            if (!faces.empty())
                faces.pop_front();
            return face - 1;
        });
    }

    // The thrown dice land on these faces, by slot.
    void roll(const rules::Dice& landing)
    {
        const game::GameState& state = game.state();
        for (int frame = 0; frame < game::Game::RollFrames; ++frame)
            for (int slot = 1; slot <= rules::DiceCount; ++slot)
                if (state.DieMarked[slot] != 0)
                    faces.push_back(landing[slot]);
        game.Shoot();
    }

    void rollWait() override
    {
        if (duringRoll)
            duringRoll();
    }

    std::deque<int> faces;
    std::function<void()> duringRoll;
    game::Game game{{}, *this};
};

// The transcript holds every roll as it landed and every box as fixed, and
// the rolls of the turn in play apart; a "Shoot" that throws no die is no
// roll of it.
TEST(Transcript, HoldsEveryRollAndBoxAsPlayed)
{
    QueuedGame played;
    played.game.Shoot();
    played.roll({{6, 6, 2, 6, 3}});
    played.game.ChooseBox(1, 6);
    played.game.Shoot();

    played.roll({{4, 4, 1, 4, 5}});
    played.game.Shoot();  // nothing marked: no die thrown
    played.game.ToggleMark(3);
    played.game.ToggleMark(5);
    played.roll({{4, 4, 4, 4, 2}});

    const Transcript expected{{PlayedTurn{{PlayedRoll{AllFive, {{6, 6, 2, 6, 3}}}}, game::sheetIndex({1, 6}), 18}},
                              {PlayedRoll{AllFive, {{4, 4, 1, 4, 5}}},
                               PlayedRoll{{{false, false, true, false, true}}, {{4, 4, 4, 4, 2}}}}};
    EXPECT_EQ(played.game.transcript(), expected);

    played.game.ChooseBox(2, rules::FourOfAKind);
    played.game.Shoot();
    ASSERT_EQ(played.game.transcript().turns.size(), 2u);
    EXPECT_EQ(played.game.transcript().turns[1].rolls, expected.rollsInPlay);
    EXPECT_EQ(played.game.transcript().turns[1].score, played.game.state().VelmoBoxes[rules::FourOfAKind].Score);
    EXPECT_TRUE(played.game.transcript().rollsInPlay.empty());
    EXPECT_EQ(game::totalOf(played.game.transcript().turns), played.game.state().GrandTotal);
}

// New Game in the middle of a roll leaves an empty transcript, and the
// roll it cut short is no roll of the next game.
TEST(Transcript, StartsAfreshWithEveryGame)
{
    QueuedGame played;
    played.game.Shoot();
    played.roll({{2, 3, 4, 5, 6}});
    played.game.ToggleMark(1);
    played.duringRoll = [&] {
        played.duringRoll = nullptr;
        played.game.NewGame();
    };
    played.roll({{6, 3, 4, 5, 6}});
    EXPECT_EQ(played.game.transcript(), Transcript{});

    played.faces.clear();
    played.game.Shoot();
    played.roll({{1, 1, 1, 2, 2}});
    EXPECT_EQ(played.game.transcript(), (Transcript{{}, {PlayedRoll{AllFive, {{1, 1, 1, 2, 2}}}}}));
}

// A sheet cleared in the middle of a turn leaves the rest of that turn out,
// its box too, so that every turn transcribed begins with all five dice
// thrown; the next turn is transcribed again.
TEST(Transcript, LeavesOutATurnWhoseSheetWasClearedMidway)
{
    QueuedGame played;
    played.game.Shoot();
    played.roll({{2, 3, 4, 5, 6}});
    played.game.ClearSheet();
    played.game.ToggleMark(3);
    played.roll({{0, 0, 5, 0, 0}});
    played.game.ChooseBox(1, 5);
    played.game.Shoot();
    EXPECT_EQ(played.game.transcript(), Transcript{});

    played.roll({{3, 3, 3, 2, 1}});
    EXPECT_EQ(played.game.transcript(), (Transcript{{}, {PlayedRoll{AllFive, {{3, 3, 3, 2, 1}}}}}));
}

} // namespace
