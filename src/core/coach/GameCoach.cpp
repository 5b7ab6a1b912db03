/*
 * Answers questions about a running game from its state and transcript. What the game reports only
 * updates the practice note and is passed on to the change callback; the valuing waits until
 * somebody asks. The choices after a roll and the decisions made are each kept beside the input
 * they were worked out from, and are worked out again when that input differs. The other figures,
 * such as the par, the pending cost and the review, build on these two or on the valuation
 * directly.
 */
#include "core/coach/GameCoach.h"

#include <algorithm>

namespace coach {

GameCoach::GameCoach(const game::Game& game)
    : m_game{game}
{
    m_game.addObserver(*this);
}

GameCoach::~GameCoach()
{
    // The game is still called here, so it must outlive the coach.
    m_game.removeObserver(*this);
}

void GameCoach::setTable(const strategy::StateTable& table)
{
    m_valuation.emplace(table);
    // The transcript has not changed with the table, so without this the decisions valued by a
    // former table would pass as current.
    m_valued.reset();
    m_choicesAt.reset();
    changed();
}

std::optional<double> GameCoach::par() const
{
    if (!m_valuation)
        return std::nullopt;
    // Asked first, since a finished game has its total whatever its phase or dice say.
    if (const std::optional<Review>& over = review())
        return over->finalTotal;
    const game::GameState& state = m_game.state();
    if (state.Phase == game::PhaseReady)
        return m_valuation->parOfNewGame();
    // The dice thrown again are worth what they show once they settle.
    if (state.Rolling && !m_game.transcript().rollsInPlay.empty())
        return std::nullopt;
    if (const std::optional<strategy::Position> rolled = position())
        return m_valuation->positionValue(*rolled);
    // No dice wait for a choice here, so the sheet alone decides the value.
    return m_valuation->parOfTurn(strategy::sheetStateOf(state));
}

int GameCoach::scoreSoFar() const
{
    const strategy::SheetState sheet = strategy::sheetStateOf(m_game.state());
    return game::totalsOf(sheet.numberTotal, sheet.velmoTotal).GameTotal;
}

int GameCoach::turn() const
{
    return m_game.state().turn();
}

std::optional<strategy::Position> GameCoach::position() const
{
    return strategy::positionOf(m_game.state());
}

std::optional<int> GameCoach::rollsLeft() const
{
    const std::optional<strategy::Position> rolled = position();
    return rolled ? std::optional{rolled->rollsLeft} : std::nullopt;
}

const std::vector<strategy::Choice>& GameCoach::choices() const
{
    const std::optional<strategy::Position> rolled = m_valuation ? position() : std::nullopt;
    // The list is refilled in place when the position changes, so a reference or iterator into it
    // is not to be kept across a later call.
    if (rolled != m_choicesAt) {
        m_choices = rolled ? m_valuation->choices(*rolled) : std::vector<strategy::Choice>{};
        m_choicesAt = rolled;
    }
    return m_choices;
}

std::optional<strategy::Choice> GameCoach::bestKeep() const
{
    const std::vector<strategy::Choice>& all = choices();
    // The list runs best first, so the first rethrow found is the best keep.
    const auto keep = std::ranges::find(all, strategy::ActionKind::Rethrow,
                                        [](const strategy::Choice& choice) { return choice.action.kind; });
    return keep == all.end() ? std::nullopt : std::optional{*keep};
}

std::optional<strategy::Choice> GameCoach::boxBeatingEveryKeep() const
{
    // With no keep on the list, as after the last roll, there is nothing to beat, and the answer
    // is empty although a box leads.
    if (!bestKeep() || choices().front().action.kind != strategy::ActionKind::Fix)
        return std::nullopt;
    return choices().front();
}

std::optional<strategy::Choice> GameCoach::pendingChoice() const
{
    const game::GameState& state = m_game.state();
    const std::optional<strategy::Position> rolled = position();
    if (!m_valuation || !rolled)
        return std::nullopt;
    strategy::Action action;
    // A chosen box goes before marked dice: the marks are looked at only when no box is chosen.
    if (state.boxChosen()) {
        action.box = game::sheetIndex({state.ChosenSection, state.ChosenBox});
    } else {
        action.kind = strategy::ActionKind::Rethrow;
        for (int slot = 1; slot <= rules::DiceCount; ++slot)
            action.rethrow[slot] = state.DieMarked[slot] != 0;
        if (rolled->rollsLeft == 0 || std::ranges::none_of(action.rethrow, std::identity{}))
            return std::nullopt;
    }
    return m_valuation->valueOf(*rolled, action);
}

std::optional<double> GameCoach::pendingCost() const
{
    const std::optional<strategy::Choice> pending = pendingChoice();
    // A pending choice needs both the table and a rolled position, which is also what fills the
    // list, so front may be read. With the best at 312.4 and the pending choice at 310.9, the cost
    // is 1.5.
    return pending ? std::optional{choices().front().expectedTotal - pending->expectedTotal} : std::nullopt;
}

const std::vector<Decision>& GameCoach::decisions() const
{
    valueTranscript();
    return m_decisions;
}

double GameCoach::totalCost() const
{
    double cost = 0;
    for (const Decision& decision : decisions())
        cost += decision.cost();
    return cost;
}

const std::optional<Review>& GameCoach::review() const
{
    valueTranscript();
    return m_review;
}

void GameCoach::setAdviceHidden(bool hidden)
{
    m_adviceHidden = hidden;
    // Hiding the advice while dice already wait marks the game at once. Showing it again does not
    // take the mark back.
    notePractice();
    changed();
}

void GameCoach::notePractice()
{
    if (m_adviceHidden && position())
        m_playedWithAdviceHidden = true;
}

// A box chosen or released, or a die marked, changes what "Shoot" would do.
void GameCoach::boxChanged(int, int)
{
    if (position())
        changed();
}

// Every roll that settles changes the phase: its dice wait for a choice.
void GameCoach::phaseChanged()
{
    notePractice();
    changed();
}

void GameCoach::markChanged(int)
{
    if (position())
        changed();
}

void GameCoach::sheetCleared()
{
    m_playedWithAdviceHidden = false;
    changed();
}

void GameCoach::boxFixed(int, int, int)
{
    changed();
}

void GameCoach::valueTranscript() const
{
    const game::Transcript& transcript = m_game.transcript();
    if (!m_valuation || m_valued == transcript)
        return;
    m_decisions = valuedDecisionsOf(transcript, *m_valuation);
    // Cleared first, so that the review of a finished game does not linger once the transcript is
    // that of a new one.
    m_review.reset();
    if (transcript.finished()) {
        m_review = reviewOf(m_decisions, game::totalOf(transcript.turns), m_valuation->parOfNewGame());
        // No roll waits for a choice once the game is over: this holds for good.
        m_review->adviceHidden = m_playedWithAdviceHidden;
    }
    // Set last: if the valuing throws, the transcript is not recorded as done, and the next call
    // tries again.
    m_valued = transcript;
}

void GameCoach::changed() const
{
    if (m_onChange)
        m_onChange();
}

} // namespace coach
