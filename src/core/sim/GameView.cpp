/*
 * Copies what a game shows into a plain value that does not follow later changes, with the boxes
 * in sheet order and the dice moved from slots counted from 1 to indexes from 0.
 */
#include "core/sim/GameView.h"

#include "core/game/Game.h"

namespace sim {

GameView viewOf(const game::Game& game)
{
    const game::GameState& state = game.state();
    GameView view;
    for (const game::BoxRef box : game::SheetOrder)
        view.boxes[game::sheetIndex(box)] = state.box(box.section, box.box);
    view.totals = game.shownTotals();
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        view.faces[slot - 1] = game.shownFaces()[slot];
        view.marked[slot - 1] = state.DieMarked[slot] != 0;
    }
    view.phase = state.Phase;
    view.rolling = state.Rolling != 0;
    return view;
}

} // namespace sim
