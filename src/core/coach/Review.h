#pragma once

#include "core/coach/Decision.h"
#include "core/coach/GameRecord.h"
#include "core/coach/Leaks.h"
#include "core/coach/Valuation.h"
#include "core/game/Transcript.h"

#include <cstddef>
#include <vector>

// The review of a game: its decisions read off its transcript and valued
// with the strategy table. A game followed live and one read back from its
// record take the same path, so they are reviewed alike.
namespace coach {

// A game in the engine's terms. Of a finished game, the final total is
// exactly the par at the start plus the luck of the dice minus the cost of
// the choices. Of an unfinished one, par + luck - cost is what the game was
// worth when it stopped, and finalTotal the points it had fixed by then.
struct Review
{
    static constexpr std::size_t CostliestCount = 3;

    bool finished{true};
    int finalTotal{};
    double parAtStart{};
    double luck{};
    double cost{};
    // Every choice, valued, in the order made.
    std::vector<Decision> decisions;
    ClassCounts classCounts{};
    // The measures of skill, over the unforced decisions (isUnforced).
    int unforced{};
    double accuracy{100};
    Leaks leaks;
    // The choices that lost most, costliest first; only those that lost anything.
    std::vector<Decision> costliest;
    // Some choice was made with the coach's advice hidden.
    bool adviceHidden{};
};

// The choices the game was made of, in order, not yet valued: each roll but
// the last of a turn was followed by throwing again the dice of the next,
// and the last of a whole turn by fixing its box. The last roll of the turn
// in play waits for its choice.
std::vector<Decision> decisionsOf(const game::Transcript& transcript);

// The same, each valued: what it chose and the best choice worth, and the
// luck of the roll that led to it, measured from the turn's par for a
// turn's first roll and from the choice before it for the others.
std::vector<Decision> valuedDecisionsOf(const game::Transcript& transcript, const Valuation& valuation);

// The review of a game from its valued decisions.
Review reviewOf(const std::vector<Decision>& decisions, int finalTotal, double parAtStart, bool finished = true);

// The review of the whole turns played, finished or not.
Review reviewOf(const std::vector<game::PlayedTurn>& turns, const Valuation& valuation);
// The review of a recorded game, which says whether its advice was hidden.
Review reviewOf(const GameRecord& record, const Valuation& valuation);

// What the review came to, as a record keeps it.
ReviewSummary summaryOf(const Review& review);

// Whether a better Number Section bonus could still be won from the
// position's sheet: a band above its raw total that the open Number boxes
// can still reach.
bool bonusInRace(const strategy::Position& position);

} // namespace coach
