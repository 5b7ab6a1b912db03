#pragma once

#include "support/WholeGameTable.h"

#include "core/coach/GameCoach.h"
#include "core/game/Game.h"
#include "core/strategy/GamePosition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

// Whole games for the coach's tests: seeded dice, and a player who takes
// the coach's choices.
namespace seeded {

using coach::GameCoach;
using strategy::Action;
using strategy::ActionKind;
using strategy::Choice;

// A game of the core whose dice come from a seeded generator, and a player
// who acts on it as the desk's clicks do.
class SeededGame : private game::GameObserver
{
public:
    explicit SeededGame(std::uint32_t seed)
        : m_dice{seed}
    {}

    game::Game& game() { return m_game; }
    const game::GameState& state() const { return m_game.state(); }

    // Marks exactly the dice to throw, or chooses the box (unless it is
    // chosen already), as clicks would; "Shoot" then takes the action.
    void mark(const Action& action)
    {
        if (action.kind == ActionKind::Fix) {
            const auto [section, box] = game::boxAt(action.box);
            if (state().ChosenSection != section || state().ChosenBox != box)
                m_game.ChooseBox(section, box);
        } else {
            for (int slot = 1; slot <= rules::DiceCount; ++slot)
                if ((state().DieMarked[slot] != 0) != action.rethrow[slot])
                    m_game.ToggleMark(slot);
        }
    }

    void take(const Action& action)
    {
        mark(action);
        m_game.Shoot();
    }

    // Runs in each wait of a roll, as the events the desk lets through would.
    std::function<void()> duringRoll;

private:
    void rollWait() override
    {
        if (duringRoll)
            duringRoll();
    }

    std::mt19937 m_dice;
    game::Game m_game{[this](int range) { return std::uniform_int_distribution<int>{0, range - 1}(m_dice); }, *this};
};

// Plays turns without a coach, as fast as the game goes: the first roll,
// on odd turns slots 1 and 2 thrown again, then the first open box.
inline void playTurns(SeededGame& played, int turns)
{
    for (int turn = 0; turn < turns; ++turn) {
        played.game().Shoot();
        if (played.state().Phase == game::PhaseRoll1)
            played.game().Shoot();
        if (turn % 2 == 1)
            played.take({ActionKind::Rethrow, {true, true, false, false, false}, 0});
        for (int index = 0; index < game::SheetBoxCount; ++index)
            if (played.state().box(game::boxAt(index).section, game::boxAt(index).box).State != game::BoxFixed) {
                played.take({ActionKind::Fix, {}, index});
                break;
            }
    }
}

// Picks the action to take from the choices at a position, best first.
using Chooser = std::function<Action(const std::vector<Choice>& choices, int turn)>;

inline Action bestOf(const std::vector<Choice>& choices, int)
{
    return choices.front().action;
}

// Plays until the turn given has begun, or to the end of the game, taking
// the chooser's action after every roll from the coach's own list.
inline void playUntilTurn(SeededGame& played, const GameCoach& coach, const Chooser& choose, int untilTurn = 16)
{
    if (played.state().Phase == game::PhaseReady)
        played.game().Shoot();
    while (played.state().Phase != game::PhaseReady) {
        const int turn = played.state().turn();
        if (played.state().Phase == game::PhaseRoll1) {
            if (turn >= untilTurn)
                return;
            played.game().Shoot();
            continue;
        }
        ASSERT_FALSE(coach.choices().empty()) << "turn " << turn;
        played.take(choose(coach.choices(), turn));
    }
}

// A seeded game with a coach that has the whole game's table.
class CoachOnAGame : public ::testing::Test
{
protected:
    explicit CoachOnAGame(std::uint32_t seed = 7)
        : played{seed}
    {
        coach.setTable(table);
    }

    const strategy::StateTable& table{wholeGameTable()};
    SeededGame played;
    GameCoach coach{played.game()};
};

} // namespace seeded
