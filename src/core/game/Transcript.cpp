/*
 * Judges and totals a game from its whole turns: fifteen fixed boxes finish it, and the bonus is
 * worked out from the summed scores.
 */
#include "core/game/Transcript.h"

#include "core/game/Sheet.h"

namespace game {

bool Transcript::finished() const
{
    return turns.size() == static_cast<std::size_t>(SheetBoxCount);
}

int totalOf(const std::vector<PlayedTurn>& turns)
{
    int numberTotal = 0;
    int velmoTotal = 0;
    for (const PlayedTurn& turn : turns)
        addToSection(turn.box, turn.score, numberTotal, velmoTotal);
    return totalsOf(numberTotal, velmoTotal).GameTotal;
}

} // namespace game
