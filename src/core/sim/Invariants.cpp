/*
 * Judges each new view of a game against the rules and against the view before it. The first of
 * three passes to find a fault ends the check: the sheet on its own, then the changes since the
 * last view, then the totals. The history pass has to precede the totals pass, because it decides
 * whether the shown totals may lag behind the boxes. A checker must therefore see one game's views
 * in the order in which they arose.
 */
#include "core/sim/Invariants.h"

#include <algorithm>

namespace sim {

namespace {

using game::BoxChosen;
using game::BoxFixed;
using game::BoxOpen;

int countBoxes(const GameView& view, game::BoxState state)
{
    return static_cast<int>(std::ranges::count_if(view.boxes, [state](const game::ScoreBox& box) {
        return box.State == state;
    }));
}

// The sheet index of the chosen box, or -1.
int chosenBox(const GameView& view)
{
    const auto chosen = std::ranges::find_if(view.boxes, [](const game::ScoreBox& box) { return box.State == BoxChosen; });
    return chosen == view.boxes.end() ? -1 : static_cast<int>(chosen - view.boxes.begin());
}

// Scores count as well as states: an open box that still shows what the dice would make is not
// cleared.
bool sheetCleared(const GameView& view)
{
    return std::ranges::all_of(view.boxes, [](const game::ScoreBox& box) { return box == game::ScoreBox{}; });
}

// The phase alone is not enough, as a view also starts out in PhaseReady with its boxes open.
bool gameOver(const GameView& view)
{
    return view.phase == game::PhaseReady && countBoxes(view, BoxFixed) == game::SheetBoxCount;
}

bool afterARoll(const GameView& view)
{
    return !view.rolling
           && (view.phase == game::PhaseRoll2 || view.phase == game::PhaseRoll3 || view.phase == game::PhaseSelect);
}

} // namespace

// Summed here, not by game::totalsOf, so that a fault in the game's own sums
// cannot hide behind the same fault in the check.
game::Totals expectedTotals(const GameView& view)
{
    game::Totals totals;
    for (int index = 0; index < game::SheetBoxCount; ++index) {
        // The score of an open box is only what the dice would make, so it does not count.
        if (view.boxes[index].State == BoxOpen)
            continue;
        (game::inNumberSection(index) ? totals.NumberRaw : totals.VelmoTotal) += view.boxes[index].Score;
    }
    const rules::NumberBonus bonus = rules::numberBonus(totals.NumberRaw);
    totals.Bonus = bonus.bands;
    totals.NumberTotal = totals.NumberRaw + bonus.total();
    totals.GameTotal = totals.NumberTotal + totals.VelmoTotal;
    return totals;
}

std::optional<std::string> InvariantChecker::check(const GameView& view, const PlayerAction& action)
{
    // An action that changed nothing cannot break what held before it.
    if (m_previous && view == *m_previous)
        return std::nullopt;
    std::optional<std::string> broken = checkSheet(view);
    if (!broken)
        broken = checkHistory(view, action);
    if (!broken)
        broken = checkTotals(view);
    // Stored only now, because checkHistory compares with the old view, and stored even when
    // something broke, so the next call compares with this one.
    m_previous = view;
    return broken;
}

std::optional<std::string> InvariantChecker::checkSheet(const GameView& view) const
{
    if (view.phase < game::PhaseReady || view.phase > game::PhaseSelect)
        return "the phase is " + std::to_string(view.phase);
    const int chosen = countBoxes(view, BoxChosen);
    if (chosen > 1)
        return std::to_string(chosen) + " boxes are chosen";
    if (chosen == 1 && std::ranges::any_of(view.marked, [](bool marked) { return marked; }))
        return "a die is marked while a box is chosen";
    if (!afterARoll(view))
        return std::nullopt;

    rules::Dice dice;
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        dice[slot] = view.faces[slot - 1];
        // Must come before evaluateHand, which is to get real faces only. The slots count from 1
        // and the view's faces from 0, so slot 3 is faces[2].
        if (dice[slot] < 1 || dice[slot] > rules::FaceKinds)
            return "slot " + std::to_string(slot) + " shows no face after a roll";
    }
    const rules::Potentials potentials = rules::evaluateHand(dice);
    for (int index = 0; index < game::SheetBoxCount; ++index) {
        const int potential = game::potentialOf(potentials, index);
        // Chosen and fixed boxes are passed over: a fixed score stems from an earlier hand.
        if (view.boxes[index].State == BoxOpen && view.boxes[index].Score != potential)
            return game::boxName(index) + std::string(" shows ") + std::to_string(view.boxes[index].Score)
                   + ", the dice make it " + std::to_string(potential);
    }
    return std::nullopt;
}

std::optional<std::string> InvariantChecker::checkHistory(const GameView& view, const PlayerAction& action)
{
    // A cleared sheet starts the count afresh and is not compared with the view before, where
    // fixed boxes would seem to have changed.
    if (sheetCleared(view)) {
        m_fixedThisGame = 0;
        m_totalsMayLag = false;
        return std::nullopt;
    }
    if (!m_previous)
        return std::nullopt;
    const GameView& before = *m_previous;
    int fixedNow = 0;
    for (int index = 0; index < game::SheetBoxCount; ++index) {
        const game::ScoreBox& was = before.boxes[index];
        const game::ScoreBox& is = view.boxes[index];
        // Compares the whole box, so losing the fixed state is caught as well as a new score.
        if (was.State == BoxFixed && is != was)
            return game::boxName(index) + std::string(" was fixed at ") + std::to_string(was.Score) + " and changed";
        if (was.State != BoxFixed && is.State == BoxFixed)
            ++fixedNow;
    }
    if (fixedNow > 1)
        return std::to_string(fixedNow) + " boxes were fixed by one action";
    m_fixedThisGame += fixedNow;
    // A choice computes the totals anew; a click on a die that releases the
    // chosen box does not.
    const bool choiceChanged = chosenBox(before) != chosenBox(view);
    if (choiceChanged && action.kind == ActionKind::ChooseBox)
        m_totalsMayLag = false;
    // A released box worth 20 is still in the shown totals, though expectedTotals no longer counts
    // it. The flag stays set through other actions until a new choice or a cleared sheet.
    if (choiceChanged && action.kind == ActionKind::ToggleMark)
        m_totalsMayLag = true;

    // Tested only on the step into the finished state, when fixing the last box should have taken
    // the count from 14 to 15.
    if (gameOver(view) && !gameOver(before) && m_fixedThisGame != game::SheetBoxCount)
        return "a game ended after " + std::to_string(m_fixedThisGame) + " boxes were fixed";
    return std::nullopt;
}

std::optional<std::string> InvariantChecker::checkTotals(const GameView& view) const
{
    const game::Totals& shown = view.totals;
    // Worked out from the shown raw sum, not from the boxes, so this part must hold even while the
    // totals lag.
    const rules::NumberBonus bonus = rules::numberBonus(shown.NumberRaw);
    if (shown.Bonus != bonus.bands || shown.NumberTotal != shown.NumberRaw + bonus.total()
        || shown.GameTotal != shown.NumberTotal + shown.VelmoTotal)
        return "the totals do not add up: raw " + std::to_string(shown.NumberRaw) + ", Number Section "
               + std::to_string(shown.NumberTotal) + ", game " + std::to_string(shown.GameTotal);
    if (!m_totalsMayLag && shown != expectedTotals(view))
        return "the game total shows " + std::to_string(shown.GameTotal) + ", the boxes make "
               + std::to_string(expectedTotals(view).GameTotal);
    return std::nullopt;
}

} // namespace sim
