/*
 * Turns a running game into the values the strategy code computes with. positionOf first checks
 * through rollsLeftIn that dice lie on the table, then joins the sheet from sheetStateOf with the
 * dice faces.
 */
#include "core/strategy/GamePosition.h"

#include <bit>

namespace strategy {

SheetState sheetStateOf(const game::GameState& state)
{
    SheetState sheet;
    for (const game::BoxRef box : game::SheetOrder) {
        const game::ScoreBox& scored = state.box(box.section, box.box);
        if (scored.State != game::BoxFixed)
            continue;
        sheet.fixed |= boxBit(game::sheetIndex(box));
        // Adds the score to the total of the box's section, which is why both totals are passed.
        game::addToSection(box, scored.Score, sheet.numberTotal, sheet.velmoTotal);
    }
    return sheet;
}

SheetState sheetOf(const Position& position)
{
    return {position.fixed, position.numberTotal, position.velmoTotal};
}

int turnOf(const SheetState& sheet)
{
    // The turn follows from the number of fixed boxes alone, whichever boxes they are.
    return game::turnWith(std::popcount(sheet.fixed));
}

std::optional<int> rollsLeftIn(int phase)
{
    switch (phase) {
    case game::PhaseRoll2: return 2;
    case game::PhaseRoll3: return 1;
    case game::PhaseSelect: return 0;
    default: return std::nullopt;
    }
}

std::optional<Position> positionOf(const game::GameState& state)
{
    const std::optional<int> rollsLeft = rollsLeftIn(state.Phase);
    // While the dice are still rolling their faces are not read, even if the phase already allows
    // a choice.
    if (!rollsLeft || state.Rolling)
        return std::nullopt;
    const SheetState sheet = sheetStateOf(state);
    Position position{sheet.fixed, sheet.numberTotal, sheet.velmoTotal, {}, *rollsLeft};
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        position.dice[slot] = state.DieFace[slot];
    return position;
}

} // namespace strategy
