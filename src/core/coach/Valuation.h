#pragma once

#include "core/strategy/Advice.h"
#include "core/strategy/GamePosition.h"

#include <optional>
#include <vector>

namespace coach {

// What positions and choices are worth under optimal play, from the
// strategy table alone. It needs no game: a game followed as it is played
// and one read back from a record are valued alike.
class Valuation
{
public:
    // The table must outlive the valuation.
    explicit Valuation(const strategy::StateTable& table);

    // The expected final total of a new game.
    double parOfNewGame() const;
    // The expected final total before the first roll of a turn on this sheet.
    double parOfTurn(const strategy::SheetState& sheet) const;
    // The expected final total after a roll, playing it at its best.
    double positionValue(const strategy::Position& position) const;
    // Every choice at the position, best first.
    std::vector<strategy::Choice> choices(const strategy::Position& position) const;
    strategy::Choice best(const strategy::Position& position) const;
    // The action at the position, with what it fixes or keeps, valued.
    strategy::Choice valueOf(const strategy::Position& position, const strategy::Action& action) const;

private:
    // One plan serves every roll of a turn; making it is most of a
    // valuation's work, so the last one is kept.
    const strategy::TurnPlan& planFor(const strategy::SheetState& sheet) const;

    const strategy::StateTable& m_table;
    mutable std::optional<strategy::TurnPlan> m_plan;
    mutable strategy::SheetState m_planSheet{};
};

} // namespace coach
