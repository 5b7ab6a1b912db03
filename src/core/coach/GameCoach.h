#pragma once

#include "core/coach/Valuation.h"
#include "core/game/Game.h"

#include <functional>
#include <optional>
#include <vector>

namespace coach {

// Follows a game and tells, with the strategy table, what the position is
// worth, what every choice after a roll is worth, what each choice made has
// cost, and at the end how the game went. The values come from a Valuation;
// the coach notes the positions and choices the game's events make.
//
// It only reads the game. During a roll it merely notes which dice were
// thrown, so that a roll runs as fast with the coach as without; the values
// follow when the phase changes and when the player marks dice or chooses a
// box. It can be given the table late: the choices made meanwhile are noted
// and valued when the table comes.
class GameCoach : private game::GameObserver
{
public:
    explicit GameCoach(const game::Game& game);
    ~GameCoach() override;

    GameCoach(const GameCoach&) = delete;
    GameCoach& operator=(const GameCoach&) = delete;

    // The table must outlive the coach.
    void setTable(const strategy::StateTable& table);
    bool hasTable() const { return m_valuation.has_value(); }

    // Called whenever what the coach tells may have changed; many changes
    // may come from one action of the player.
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    // The expected final total from here: a new game's par before it starts,
    // the turn's par before its first roll, the best choice's value after a
    // roll, the kept dice's value while the others roll, and the final total
    // once the game is over. Nothing without the table.
    std::optional<double> par() const;

    // The points of the fixed boxes, with the bonus they have earned.
    int scoreSoFar() const;
    // The turn in play, or the next one between turns.
    int turn() const;

    // After a roll: the position, the rolls left and every choice, best first.
    const std::optional<strategy::Position>& position() const { return m_position; }
    std::optional<int> rollsLeft() const;
    const std::vector<strategy::Choice>& choices() const { return m_choices; }
    // Among the choices: the best keep, while a roll is left, and the best
    // box when scoring now beats every keep.
    std::optional<strategy::Choice> bestKeep() const;
    std::optional<strategy::Choice> boxBeatingEveryKeep() const;

    // What "Shoot" would do now, valued: throw the marked dice again or fix
    // the chosen box. Nothing when neither is so, or without the table.
    std::optional<strategy::Choice> pendingChoice() const;

    // The choices of this game valued so far, in the order they were made.
    const std::vector<Decision>& decisions() const { return m_decisions; }
    double totalCost() const;

    // Once the last box is fixed, when the coach followed the whole game.
    const std::optional<Review>& review() const { return m_review; }

private:
    void boxChanged(int section, int box) override;
    void phaseChanged() override;
    void markChanged(int slot) override;
    void sheetCleared() override;
    void rollStarted(const rules::SlotSet& thrown) override;
    void boxFixed(int section, int box, int score) override;

    void startTurn();
    void valuePending();
    void refreshChoices();
    void changed() const;

    const game::Game& m_game;
    std::optional<Valuation> m_valuation;
    std::function<void()> m_onChange;

    // Whether the coach saw the game from its first turn, and the current
    // turn from its start; it notes choices only then.
    bool m_followsWholeGame{};
    bool m_followsTurn{};
    int m_turn{};
    strategy::SheetState m_turnSheet{};
    // The dice after the last roll, until the player's choice.
    std::optional<strategy::Position> m_position;

    std::vector<Decision> m_pending;  // noted, waiting for the table
    std::vector<Decision> m_decisions;
    std::vector<strategy::Choice> m_choices;
    bool m_gameOver{};
    std::optional<Review> m_review;
};

} // namespace coach
