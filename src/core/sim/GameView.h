#pragma once

#include "core/game/GameState.h"

#include <array>

namespace game {
class Game;
}

namespace sim {

// What a player sees of a game at one moment: every box's score and state
// in sheet order, the totals, the dice and their marks, and the phase. It
// can be read from the game itself or from a window that shows it, so the
// same invariants hold for both.
struct GameView
{
    std::array<game::ScoreBox, game::SheetBoxCount> boxes{};
    game::Totals totals{};
    std::array<int, rules::DiceCount> faces{};  // 0 for an empty slot
    std::array<bool, rules::DiceCount> marked{};
    int phase{game::PhaseReady};
    bool rolling{};

    friend bool operator==(const GameView&, const GameView&) = default;
};

GameView viewOf(const game::Game& game);

} // namespace sim
