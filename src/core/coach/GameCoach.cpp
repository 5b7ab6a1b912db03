/*
 * Turns the game's events into a list of valued decisions. The end of a roll gives a position; the
 * next throw or fixed box pairs it with an action in m_pending and clears it, so a position makes
 * one decision at most. Once there is a table and no dice roll, valuePending moves the pending
 * decisions to m_decisions and, after the last box of a game followed from its start, makes the
 * review. phaseChanged, boxFixed and setTable value first, then refresh the choices, then notify,
 * so that a listener reads figures that match.
 */
#include "core/coach/GameCoach.h"

#include <algorithm>

namespace coach {

GameCoach::GameCoach(const game::Game& game)
    : m_game{game}
{
    m_game.addObserver(*this);
    // A coach that comes in the middle of a game follows it from its next turn.
    const game::GameState& state = m_game.state();
    // An empty sheet alone is not enough: later in the first turn nothing is fixed yet either, but
    // choices have already gone by unseen.
    m_followsWholeGame = strategy::sheetStateOf(state).fixed == strategy::NoBoxes && state.Phase <= game::PhaseRoll1;
    if (state.Phase == game::PhaseRoll1)
        startTurn();
}

GameCoach::~GameCoach()
{
    // The game must outlive the coach, which still calls it here.
    m_game.removeObserver(*this);
}

void GameCoach::setTable(const strategy::StateTable& table)
{
    m_valuation.emplace(table);
    // A table that comes in the middle of a roll waits for its end.
    if (m_game.state().Rolling)
        return;
    // Choices noted before the table came get their values here, and a game already over gets its
    // review.
    valuePending();
    refreshChoices();
    changed();
}

std::optional<double> GameCoach::par() const
{
    if (!m_valuation)
        return std::nullopt;
    if (m_review)
        return m_review->finalTotal;
    if (m_game.state().Phase == game::PhaseReady)
        return m_followsWholeGame ? std::optional{m_valuation->parOfNewGame()} : std::nullopt;
    // Nothing for a turn the coach did not see begin, nor while dice thrown
    // again roll: their value comes with the roll's end.
    if (!m_followsTurn || !m_pending.empty())
        return std::nullopt;
    if (m_position)
        return m_valuation->positionValue(*m_position);
    // Before the turn's first roll there is no position yet, so the sheet noted by startTurn gives
    // the value.
    return m_valuation->parOfTurn(m_turnSheet);
}

int GameCoach::scoreSoFar() const
{
    const strategy::SheetState sheet = strategy::sheetStateOf(m_game.state());
    return game::totalsOf(sheet.numberTotal, sheet.velmoTotal).GameTotal;
}

int GameCoach::turn() const
{
    return strategy::turnOf(strategy::sheetStateOf(m_game.state()));
}

std::optional<int> GameCoach::rollsLeft() const
{
    return m_position ? std::optional{m_position->rollsLeft} : std::nullopt;
}

std::optional<strategy::Choice> GameCoach::bestKeep() const
{
    // The choices stand best first, so the first rethrow found is the best keep. After the last
    // roll there is none.
    const auto keep = std::ranges::find(m_choices, strategy::ActionKind::Rethrow,
                                        [](const strategy::Choice& choice) { return choice.action.kind; });
    return keep == m_choices.end() ? std::nullopt : std::optional{*keep};
}

std::optional<strategy::Choice> GameCoach::boxBeatingEveryKeep() const
{
    // With a keep among the choices, a box at the front is ranked above all of them. Without one
    // there is nothing to beat.
    if (!bestKeep() || m_choices.front().action.kind != strategy::ActionKind::Fix)
        return std::nullopt;
    return m_choices.front();
}

std::optional<strategy::Choice> GameCoach::pendingChoice() const
{
    const game::GameState& state = m_game.state();
    if (!m_valuation || !m_position || state.Rolling)
        return std::nullopt;
    strategy::Action action;
    if (state.boxChosen()) {
        action.box = game::sheetIndex({state.ChosenSection, state.ChosenBox});
    } else {
        action.kind = strategy::ActionKind::Rethrow;
        for (int slot = 1; slot <= rules::DiceCount; ++slot)
            action.rethrow[slot] = state.DieMarked[slot] != 0;
        // Marked dice mean nothing once no roll is left, and with no die marked there is no throw
        // to value.
        if (m_position->rollsLeft == 0 || std::ranges::none_of(action.rethrow, std::identity{}))
            return std::nullopt;
    }
    return m_valuation->valueOf(*m_position, action);
}

double GameCoach::totalCost() const
{
    double cost = 0;
    for (const Decision& decision : m_decisions)
        cost += decision.cost();
    return cost;
}

// A box chosen or released changes what "Shoot" would do.
void GameCoach::boxChanged(int, int)
{
    if (m_position)
        changed();
}

void GameCoach::phaseChanged()
{
    const game::GameState& state = m_game.state();
    if (state.Phase == game::PhaseRoll1)
        startTurn();
    else if (m_followsTurn && strategy::rollsLeftIn(state.Phase) && !state.Rolling)
        m_position = strategy::positionOf(state);
    valuePending();
    refreshChoices();
    changed();
}

void GameCoach::markChanged(int)
{
    if (m_position)
        changed();
}

// Every game starts on a cleared sheet.
void GameCoach::sheetCleared()
{
    // The valuation is kept, since the table serves the next game as well.
    m_followsWholeGame = true;
    m_followsTurn = false;
    m_position.reset();
    m_pending.clear();
    m_decisions.clear();
    m_choices.clear();
    m_gameOver = false;
    m_review.reset();
    changed();
}

void GameCoach::rollStarted(const rules::SlotSet& thrown)
{
    // A turn's first roll answers no earlier dice, so there is no choice to note.
    if (!m_position)
        return;
    if (m_position->rollsLeft > 0)
        m_pending.push_back({m_turn, *m_position, {strategy::ActionKind::Rethrow, thrown, 0}});
    // The old dice no longer count; phaseChanged sets the next position when the roll has ended.
    m_position.reset();
}

void GameCoach::boxFixed(int section, int box, int)
{
    const int index = game::sheetIndex({section, box});
    if (!m_position || strategy::isFixed(m_position->fixed, index))
        return;
    m_pending.push_back({m_turn, *m_position, {strategy::ActionKind::Fix, {}, index}});
    m_position.reset();
    // Must be set before valuePending, which makes the review in the same call when it finds the
    // game over.
    m_gameOver = strategy::sheetStateOf(m_game.state()).fixed == strategy::AllBoxes;
    valuePending();
    refreshChoices();
    changed();
}

void GameCoach::startTurn()
{
    m_turnSheet = strategy::sheetStateOf(m_game.state());
    m_turn = strategy::turnOf(m_turnSheet);
    m_followsTurn = true;
    m_position.reset();
}

void GameCoach::valuePending()
{
    if (!m_valuation || m_game.state().Rolling)
        return;
    for (Decision& decision : m_pending) {
        // Each decision is valued with the one before it at hand, so the order of play must be
        // kept. The pointer into m_decisions is used up before push_back can move the elements.
        m_valuation->value(decision, m_decisions.empty() ? nullptr : &m_decisions.back());
        m_decisions.push_back(decision);
    }
    m_pending.clear();
    // Made once a game. With a late table this is first reached from setTable.
    if (m_gameOver && m_followsWholeGame && !m_review)
        m_review = reviewOf(m_decisions, scoreSoFar(), m_valuation->parOfNewGame());
}

void GameCoach::refreshChoices()
{
    m_choices.clear();
    if (m_valuation && m_position)
        m_choices = m_valuation->choices(*m_position);
}

void GameCoach::changed() const
{
    if (m_onChange)
        m_onChange();
}

} // namespace coach
