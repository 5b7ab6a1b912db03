#pragma once

#include "core/coach/Review.h"
#include "core/game/Game.h"

#include <functional>
#include <optional>
#include <vector>

namespace coach {

// Follows a game and tells, with the strategy table, what the position is
// worth, what every choice after a roll is worth, what each choice made has
// cost, and at the end how the game went.
//
// It only reads the game: the position from its state, the choices made
// from its transcript, which it values as a recorded game is valued. It
// values them when asked, and again only once the transcript has changed,
// so a roll runs as fast with the coach as without, and whoever asks reads
// the game as it is, whatever order the game's observers hear it in. It can
// be given the table late, or come late to a game: either way it values
// the whole game.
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
    // may come from one action of the player, none from the frames of a roll.
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    // The expected final total from here: a new game's par before it starts,
    // the turn's par before its first roll, the best choice's value after a
    // roll, and the final total once the game is over. Nothing while dice
    // thrown again roll, nor without the table.
    std::optional<double> par() const;

    // The points of the fixed boxes, with the bonus they have earned.
    int scoreSoFar() const;
    // The turn in play, or the next one between turns.
    int turn() const;

    // After a roll: the position, the rolls left and every choice, best first.
    std::optional<strategy::Position> position() const;
    std::optional<int> rollsLeft() const;
    const std::vector<strategy::Choice>& choices() const;
    // Among the choices: the best keep, while a roll is left, and the best
    // box when scoring now beats every keep.
    std::optional<strategy::Choice> bestKeep() const;
    std::optional<strategy::Choice> boxBeatingEveryKeep() const;

    // What "Shoot" would do now, valued: throw the marked dice again or fix
    // the chosen box. Nothing when neither is so, or without the table.
    std::optional<strategy::Choice> pendingChoice() const;
    // What the pending choice would cost against the best one.
    std::optional<double> pendingCost() const;

    // The choices of this game so far, valued, in the order they were made.
    const std::vector<Decision>& decisions() const;
    double totalCost() const;

    // Once the last box is fixed.
    const std::optional<Review>& review() const;

    // Practice: the player chooses before seeing the advice. The coach
    // values every choice all the same; it only notes whether the advice
    // was hidden at some moment while the dice of a roll waited for their
    // choice, which makes the game one played with the advice hidden. The
    // note starts afresh with each game; the switch stays as it is.
    void setAdviceHidden(bool hidden);
    bool adviceHidden() const { return m_adviceHidden; }
    bool playedWithAdviceHidden() const { return m_playedWithAdviceHidden; }

private:
    void boxChanged(int section, int box) override;
    void phaseChanged() override;
    void markChanged(int slot) override;
    void sheetCleared() override;
    void boxFixed(int section, int box, int score) override;

    // Values the game's transcript when it is not the one valued last.
    void valueTranscript() const;
    // Marks the game when its rolled dice wait for a choice with the advice hidden.
    void notePractice();
    void changed() const;

    const game::Game& m_game;
    std::optional<Valuation> m_valuation;
    std::function<void()> m_onChange;
    bool m_adviceHidden{};
    bool m_playedWithAdviceHidden{};

    // What was worked out last, and of what: kept while it holds.
    mutable std::optional<game::Transcript> m_valued;
    mutable std::vector<Decision> m_decisions;
    mutable std::optional<Review> m_review;
    mutable std::optional<strategy::Position> m_choicesAt;
    mutable std::vector<strategy::Choice> m_choices;
};

} // namespace coach
