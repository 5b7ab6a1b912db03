#pragma once

#include "core/game/Sheet.h"
#include "core/rules/OneBased.h"
#include "core/rules/Scoring.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

namespace game {

// Box states are ordered: totals count every box above BoxOpen, and a click
// is taken only on a box at most BoxChosen.
enum BoxState : std::int32_t { BoxOpen = 0, BoxChosen = 1, BoxFixed = 2 };

struct ScoreBox
{
    std::int32_t Score{};
    BoxState State{BoxOpen};

    friend bool operator==(const ScoreBox&, const ScoreBox&) = default;
};

enum Phase : std::int32_t {
    PhaseReady = 0,
    PhaseRoll1 = 1,
    PhaseRoll2 = 2,
    PhaseRoll3 = 3,
    PhaseSelect = 4,
};

// The one game the desk plays. All integers start at 0, so a new game state
// is in PhaseReady with nothing chosen.
struct GameState
{
    rules::OneBased<std::int32_t, rules::DiceCount> DieFace;    // 0 = blank, 1..6
    rules::OneBased<std::int32_t, rules::DiceCount> DieMarked;  // 1 = thrown by the next roll
    rules::FaceCounts FaceCount;                                // as of the last evaluation
    rules::OneBased<ScoreBox, rules::NumberBoxCount> NumberBoxes;
    rules::OneBased<ScoreBox, rules::VelmoBoxCount> VelmoBoxes;
    std::int32_t Phase{PhaseReady};
    std::int32_t Rolling{};
    std::int32_t ChosenSection{};
    std::int32_t ChosenBox{};
    std::int32_t GrandTotal{};
    QString AppDir;  // the executable's directory, with its trailing separator

    const ScoreBox& box(int section, int box) const
    {
        return section == NumberSection ? NumberBoxes[box] : VelmoBoxes[box];
    }
    bool boxChosen() const { return ChosenSection > 0 && ChosenBox > 0; }
    // The turn in play, or to be played next: see turnWith.
    int turn() const
    {
        return turnWith(static_cast<int>(std::ranges::count_if(
            SheetOrder, [this](BoxRef ref) { return box(ref.section, ref.box).State == BoxFixed; })));
    }
};

constexpr bool isSlot(int slot)
{
    return slot >= 1 && slot <= rules::DiceCount;
}

} // namespace game
