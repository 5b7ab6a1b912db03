#include "core/coach/GameCoach.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace coach {

namespace {

int engineBox(int section, int box)
{
    return game::sheetIndex({section, box});
}

int totalOf(const strategy::SheetState& sheet)
{
    return game::totalsOf(sheet.numberTotal, sheet.velmoTotal).GameTotal;
}

// The action with what it fixes or keeps, and its value.
strategy::Choice choiceOf(const strategy::TurnPlan& plan, const strategy::Position& position,
                          const strategy::Action& action)
{
    strategy::Choice choice;
    choice.action = action;
    if (action.kind == strategy::ActionKind::Fix) {
        choice.score = game::potentialOf(rules::evaluateHand(position.dice), action.box);
    } else {
        for (int slot = 1; slot <= rules::DiceCount; ++slot)
            if (!action.rethrow[slot])
                ++choice.kept[position.dice[slot]];
    }
    choice.expectedTotal = plan.valueOf(position.dice, position.rollsLeft, action);
    return choice;
}

} // namespace

GameCoach::GameCoach(const game::Game& game)
    : m_game{game}
{
    m_game.addObserver(*this);
    // A coach that comes in the middle of a game follows it from its next turn.
    const game::GameState& state = m_game.state();
    m_followsWholeGame = strategy::sheetStateOf(state).fixed == strategy::NoBoxes && state.Phase <= game::PhaseRoll1;
    if (state.Phase == game::PhaseRoll1)
        startTurn();
}

GameCoach::~GameCoach()
{
    m_game.removeObserver(*this);
}

void GameCoach::setTable(const strategy::StateTable& table)
{
    m_table = &table;
    // A table that comes in the middle of a roll waits for its end.
    if (m_game.state().Rolling)
        return;
    valuePending();
    refreshChoices();
    changed();
}

std::optional<double> GameCoach::par() const
{
    if (!m_table)
        return std::nullopt;
    if (m_review)
        return m_review->finalTotal;
    if (m_game.state().Phase == game::PhaseReady)
        return m_followsWholeGame ? std::optional{m_table->pointsToCome(strategy::NoBoxes, 0)} : std::nullopt;
    // Nothing for a turn the coach did not see begin, nor while dice thrown
    // again roll: their value comes with the roll's end.
    if (!m_followsTurn || !m_plan || !m_pending.empty())
        return std::nullopt;
    if (m_position)
        return m_plan->positionValue(m_position->dice, m_position->rollsLeft);
    return m_plan->par();
}

int GameCoach::scoreSoFar() const
{
    return totalOf(strategy::sheetStateOf(m_game.state()));
}

std::optional<int> GameCoach::rollsLeft() const
{
    return m_position ? std::optional{m_position->rollsLeft} : std::nullopt;
}

std::optional<strategy::Choice> GameCoach::pendingChoice() const
{
    const game::GameState& state = m_game.state();
    if (!m_table || !m_position || !m_plan || state.Rolling)
        return std::nullopt;
    strategy::Action action;
    if (state.boxChosen()) {
        action.box = engineBox(state.ChosenSection, state.ChosenBox);
    } else {
        action.kind = strategy::ActionKind::Rethrow;
        for (int slot = 1; slot <= rules::DiceCount; ++slot)
            action.rethrow[slot] = state.DieMarked[slot] != 0;
        if (m_position->rollsLeft == 0 || std::ranges::none_of(action.rethrow, std::identity{}))
            return std::nullopt;
    }
    return choiceOf(*m_plan, *m_position, action);
}

double GameCoach::totalCost() const
{
    double cost = 0;
    for (const Decision& decision : m_decisions)
        cost += decision.cost();
    return cost;
}

void GameCoach::boxChanged(int section, int box)
{
    if (m_game.state().box(section, box).State == game::BoxFixed)
        noteFix(engineBox(section, box));
    else if (m_position)
        changed();  // a box chosen or released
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

// Only a cleared sheet empties a slot, and every game starts on one. During
// a roll this is called for every die of every frame: the first call notes
// the dice thrown, and the others find no position left to note.
void GameCoach::dieDrawn(int, int face)
{
    if (face == 0)
        startNewGame();
    else if (m_position && m_game.state().Rolling)
        noteRoll();
}

void GameCoach::markChanged(int)
{
    if (m_position)
        changed();
}

void GameCoach::startNewGame()
{
    if (m_followsWholeGame && !m_followsTurn && m_decisions.empty() && m_pending.empty() && !m_review)
        return;  // already fresh: the sheet empties five slots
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

void GameCoach::startTurn()
{
    m_turnSheet = strategy::sheetStateOf(m_game.state());
    m_turn = std::popcount(m_turnSheet.fixed) + 1;
    m_followsTurn = true;
    m_position.reset();
}

void GameCoach::noteRoll()
{
    if (m_position->rollsLeft > 0) {
        strategy::Action thrown{strategy::ActionKind::Rethrow};
        for (int slot = 1; slot <= rules::DiceCount; ++slot)
            thrown.rethrow[slot] = m_game.state().DieMarked[slot] != 0;
        m_pending.push_back({m_turn, *m_position, thrown});
    }
    m_position.reset();
}

void GameCoach::noteFix(int box)
{
    if (!m_position || strategy::isFixed(m_position->fixed, box))
        return;
    m_pending.push_back({m_turn, *m_position, {strategy::ActionKind::Fix, {}, box}});
    m_position.reset();
    m_gameOver = strategy::sheetStateOf(m_game.state()).fixed == strategy::AllBoxes;
    valuePending();
    refreshChoices();
    changed();
}

void GameCoach::valuePending()
{
    if (!m_table || m_game.state().Rolling)
        return;
    for (Decision& decision : m_pending) {
        value(decision);
        m_decisions.push_back(decision);
    }
    m_pending.clear();
    if (m_gameOver && m_followsWholeGame && !m_review)
        finishReview();
    // The plan of the turn in play, for its par before the first roll.
    if (m_followsTurn && m_turnSheet.fixed != strategy::AllBoxes)
        planFor({m_turnSheet.fixed, m_turnSheet.numberTotal, m_turnSheet.velmoTotal});
}

void GameCoach::value(Decision& decision)
{
    const strategy::Position& at = decision.position;
    const strategy::TurnPlan& plan = planFor(at);
    // A turn's first choice follows its first roll; a later one follows the
    // roll of the dice that the choice before it threw again.
    double before = plan.par();
    if (at.rollsLeft < 2) {
        assert(!m_decisions.empty() && m_decisions.back().turn == decision.turn);
        before = m_decisions.back().chosen.expectedTotal;
    }
    decision.chosen = choiceOf(plan, at, decision.action);
    decision.best = plan.best(at.dice, at.rollsLeft);
    decision.luck = plan.positionValue(at.dice, at.rollsLeft) - before;
}

void GameCoach::finishReview()
{
    Review review;
    review.finalTotal = totalOf(strategy::sheetStateOf(m_game.state()));
    review.parAtStart = m_table->pointsToCome(strategy::NoBoxes, 0);
    for (const Decision& decision : m_decisions) {
        review.luck += decision.luck;
        review.cost += decision.cost();
        if (decision.cost() > 0)
            review.costliest.push_back(decision);
    }
    // Stable, so that of equal losses the earlier comes first.
    std::ranges::stable_sort(review.costliest, std::ranges::greater{}, &Decision::cost);
    if (review.costliest.size() > Review::CostliestCount)
        review.costliest.resize(Review::CostliestCount);
    m_review = std::move(review);
}

void GameCoach::refreshChoices()
{
    m_choices.clear();
    if (m_table && m_position)
        m_choices = planFor(*m_position).choices(m_position->dice, m_position->rollsLeft);
}

// One plan serves every roll of a turn; making it is most of an advice's work.
const strategy::TurnPlan& GameCoach::planFor(const strategy::Position& position)
{
    const strategy::SheetState sheet{position.fixed, position.numberTotal, position.velmoTotal};
    if (!m_plan || sheet != m_planSheet) {
        m_plan.emplace(*m_table, sheet.fixed, sheet.numberTotal, sheet.velmoTotal);
        m_planSheet = sheet;
    }
    return *m_plan;
}

void GameCoach::changed() const
{
    if (m_onChange)
        m_onChange();
}

} // namespace coach
