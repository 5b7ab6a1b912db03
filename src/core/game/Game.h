#pragma once

#include "core/game/GameState.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace game {

// What a game tells the window that shows it. Every call comes right after
// the state it names has changed, so the window repaints from the state.
// The defaults do nothing: a game played without a window needs none of it.
class GameObserver
{
public:
    virtual ~GameObserver() = default;

    virtual void boxChanged(int /*section*/, int /*box*/) {}
    virtual void totalsChanged() {}
    virtual void phaseChanged() {}
    // A face (1..6) was thrown into the slot, or the slot was emptied (0).
    virtual void dieDrawn(int /*slot*/, int /*face*/) {}
    virtual void markChanged(int /*slot*/) {}
    // One of the waits between the frames of a roll. Whatever else happens
    // meanwhile, such as a new game, may call back into the game.
    virtual void rollWait() {}
    // The last box is fixed: the game's total is to be ranked. May throw,
    // which is not heard by the observers after the one that threw; the
    // game is over all the same.
    virtual void gameOver() {}
};

// A box of the sheet, by section and box number.
struct BoxRef
{
    int section{};
    int box{};

    friend bool operator==(const BoxRef&, const BoxRef&) = default;
};

// The one game: its state and every operation that changes it. Each
// operation reads like the rules; the observers hear what changed, in the
// order they were added, the window that shows the game first.
class Game
{
public:
    // A uniform integer in 0 .. range - 1.
    using RandomSource = std::function<int(int range)>;

    static constexpr int RollFrames = 16;
    static constexpr int WaitsPerFrame = 16;

    Game(RandomSource random, GameObserver& observer);

    // Following a game does not change it, so a reader that holds the game
    // as const may follow it too. An observer must be removed before it dies.
    void addObserver(GameObserver& observer) const;
    void removeObserver(GameObserver& observer) const;

    const GameState& state() const { return m_state; }
    const Totals& shownTotals() const { return m_totals; }

    void setAppDir(const QString& appDir) { m_state.AppDir = appDir; }
    void setRandomSource(RandomSource random) { m_random = std::move(random); }

    // The score sheet.
    void ClearSheet();
    void ReleaseBox(int section, int box);
    void FixBox(int section, int box);
    void EvaluateDice();
    void ShowTotals();
    void ChooseBox(int section, int box);
    // The open box that step places (+1 or -1) away from the chosen one in
    // sheet order, wrapping; with nothing chosen the first or the last.
    std::optional<BoxRef> neighbourOpenBox(int step) const;

    // The dice.
    void SetMark(int slot, int on);
    // A click on the die in slot: marks it or unmarks it between rolls,
    // releasing a chosen box.
    void ToggleMark(int slot);
    // Rolls every marked die and returns how many it rolled. A new game
    // started during the roll ends it: it then draws and counts nothing more.
    int RollMarkedDice();

    // The turn.
    void Shoot();
    void NextTurn();
    void NewGame();
    void EndGame();

private:
    ScoreBox& scoreBox(int section, int box);
    void setBoxState(int section, int box, BoxState state);
    void clearChoice();
    void setPhase(int phase);
    bool anyBoxOpen() const;
    // Tells every observer, in order.
    template <typename... Args, typename... Values>
    void notify(void (GameObserver::*report)(Args...), Values... values);

    GameState m_state;
    Totals m_totals;
    RandomSource m_random;
    mutable std::vector<GameObserver*> m_observers;
    // Counts the sheets cleared, so that a roll can tell that a new game
    // began while it let other events run.
    std::uint64_t m_sheetsCleared{};
};

} // namespace game
