#pragma once

#include "core/game/GameState.h"
#include "core/game/Transcript.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace game {

// What a game tells those who follow it. The defaults do nothing: a game
// played without a window needs none of it.
class GameObserver
{
public:
    virtual ~GameObserver() = default;

    // What to repaint. Each comes right after the state it names has
    // changed, so a window repaints from the state.
    virtual void boxChanged(int /*section*/, int /*box*/) {}
    virtual void totalsChanged() {}
    virtual void phaseChanged() {}
    // A face (1..6) was thrown into the slot, or the slot was emptied (0):
    // the face on view there changed (Game::shownFaces).
    virtual void dieDrawn(int /*slot*/, int /*face*/) {}
    virtual void markChanged(int /*slot*/) {}
    // One of the waits between the frames of a roll. Whatever else happens
    // meanwhile, such as a new game, may call back into the game.
    virtual void rollWait() {}

    // What happens in the game, each told once, after the repaints it caused.
    // The sheet is fresh: every box open, every die blank and unmarked. Each
    // game starts on one, and New Game clears it too.
    virtual void sheetCleared() {}
    // The dice marked are thrown, before the first frame. A roll that
    // throws no die is no event of the game and is not told.
    virtual void rollStarted(const rules::SlotSet& /*thrown*/) {}
    // The dice thrown have settled; faces holds all five as they lie, and
    // the transcript holds the roll. A roll that a new game cuts short never
    // finishes: sheetCleared came instead.
    virtual void rollFinished(const rules::Dice& /*faces*/) {}
    // The chosen box is scored for good, and its turn is in the transcript.
    virtual void boxFixed(int /*section*/, int /*box*/, int /*score*/) {}
    // The last box is fixed: the game's total is to be ranked. May throw,
    // which is not heard by the observers after the one that threw; the
    // game is over all the same.
    virtual void gameOver() {}
};

// The one game: its state and every operation that changes it. The public
// operations are what a player does; each ignores what does not apply at
// the moment. The steps they are made of read like the rules and stay
// private. Observers hear what changed, in the order they were added, the
// window that shows the game first.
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
    // The face on view in each slot, 0 for an empty one. It is DieFace but
    // at a turn's start: the turn blanks DieFace and leaves the last turn's
    // dice on view until its first roll throws them.
    const rules::Dice& shownFaces() const { return m_shownFaces; }
    // The game in play, roll by roll, from its first roll; empty on a fresh
    // sheet. A turn whose sheet was cleared midway is left out.
    const Transcript& transcript() const { return m_transcript; }

    void setAppDir(const QString& appDir) { m_state.AppDir = appDir; }
    void setRandomSource(RandomSource random) { m_random = std::move(random); }

    // A fresh sheet with blank dice, in whatever phase; a roll under way
    // ends. The window clears it once before it is first shown.
    void ClearSheet();
    // "Shoot": starts a game, rolls the marked dice or fixes the chosen box.
    void Shoot();
    // A click on a box: chooses it, or un-chooses it when it is chosen.
    void ChooseBox(int section, int box);
    // A click on the die in slot: marks it or unmarks it between rolls,
    // releasing a chosen box.
    void ToggleMark(int slot);
    // Drops the game in play, also in the middle of a roll.
    void NewGame();

    // The open box that step places (+1 or -1) away from the chosen one in
    // sheet order, wrapping; with nothing chosen the first or the last.
    std::optional<BoxRef> neighbourOpenBox(int step) const;

private:
    // The steps of the sheet.
    void ReleaseBox(int section, int box);
    void FixBox(int section, int box);
    void EvaluateDice();
    void ShowTotals();

    // The steps of the dice.
    // Puts the face (0: none) on view in the slot, and tells the observers.
    void DrawDie(int slot, int face);
    void SetMark(int slot, bool marked);
    // Rolls every marked die and returns how many it rolled. A new game
    // started during the roll ends it: it then draws and counts nothing more.
    int RollMarkedDice();

    // The steps of the turn.
    void NextTurn();
    void EndGame();

    ScoreBox& scoreBox(int section, int box);
    void setBoxState(int section, int box, BoxState state);
    void clearChoice();
    void setPhase(int phase);
    bool anyBoxOpen() const;
    // Tells every observer, in order, the same copy of the values.
    template <typename... Args, typename... Values>
    void notify(void (GameObserver::*report)(Args...), Values... values);

    GameState m_state;
    Totals m_totals;
    rules::Dice m_shownFaces;
    Transcript m_transcript;
    RandomSource m_random;
    mutable std::vector<GameObserver*> m_observers;
    // Counts the sheets cleared, so that a roll can tell that a new game
    // began while it let other events run.
    std::uint64_t m_sheetsCleared{};
};

} // namespace game
