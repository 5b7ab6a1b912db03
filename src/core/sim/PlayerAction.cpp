/*
 * Carries out an action by calling the game's method of the same name, and puts an action into
 * words, as for the report of a broken invariant.
 */
#include "core/sim/PlayerAction.h"

#include "core/game/Game.h"

namespace sim {

void apply(game::Game& game, const PlayerAction& action)
{
    switch (action.kind) {
    case ActionKind::Shoot: game.Shoot(); break;
    case ActionKind::ChooseBox: game.ChooseBox(action.section, action.box); break;
    case ActionKind::ToggleMark: game.ToggleMark(action.slot); break;
    case ActionKind::NewGame: game.NewGame(); break;
    }
}

std::string describe(const PlayerAction& action)
{
    switch (action.kind) {
    case ActionKind::Shoot: return "Shoot";
    case ActionKind::ChooseBox:
        return "choose box " + std::to_string(action.section) + "/" + std::to_string(action.box);
    case ActionKind::ToggleMark: return "click die " + std::to_string(action.slot);
    case ActionKind::NewGame: return "New Game";
    }
    // Reached only by a value outside the four kinds, which gives an empty text.
    return {};
}

} // namespace sim
