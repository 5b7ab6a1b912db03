#pragma once

#include <string>

namespace game {
class Game;
}

namespace sim {

// What a player can do to a game: press "Shoot", click a box (its label or
// its cell alike), click a die, or start a new game from the menu. Boxes and
// slots may be anything, sensible or not: the game must ignore what does
// not apply.
enum class ActionKind { Shoot, ChooseBox, ToggleMark, NewGame };

struct PlayerAction
{
    ActionKind kind{ActionKind::Shoot};
    int section{};  // ChooseBox
    int box{};      // ChooseBox
    int slot{};     // ToggleMark

    friend bool operator==(const PlayerAction&, const PlayerAction&) = default;
};

void apply(game::Game& game, const PlayerAction& action);

// "Shoot", "choose box 2/9", "click die 3", "New Game".
std::string describe(const PlayerAction& action);

} // namespace sim
