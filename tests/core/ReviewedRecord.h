#pragma once

#include "SeededGame.h"

#include "core/coach/GameRecorder.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <array>

namespace seeded {

// When the recorded games of the tests start.
inline const QDateTime Noon(QDate(2026, 3, 14), QTime(12, 0), Qt::OffsetFromUTC, 3600);

// The record of a whole game played by playTurns, with a review whose
// figures add up: the par, cost and accuracy given, so many inaccuracies,
// mistakes and blunders, every other decision exact and forced, and the
// luck that closes the sum.
inline coach::GameRecord reviewedRecord(double par, double cost, double accuracy, std::array<int, 3> worse)
{
    QTemporaryDir folder;
    SeededGame played(8);
    coach::GameRecorder recorder(played.game(), folder.path(), nullptr, [] { return Noon; });
    playTurns(played, game::SheetBoxCount);
    coach::GameRecord record = recorder.record();
    const int decisions = static_cast<int>(coach::decisionsOf({record.turns, {}}).size());
    const int exact = decisions - worse[0] - worse[1] - worse[2];
    // The whole cost leaked after first rolls, by keeps, in the first box's
    // turns and in the bonus race.
    coach::Leaks leaks;
    leaks.byRoll[0] = leaks.byKind[coach::Leaks::Keep] = leaks.byBox[0] =
        leaks.byBonusRace[coach::Leaks::InTheRace] = cost;
    record.summary = coach::ReviewSummary{par, record.total() - par + cost, cost, accuracy,
                                          {exact, worse[0], worse[1], worse[2]}, decisions - exact, leaks};
    return record;
}

} // namespace seeded
