/*
 * Runs the game as a machine of phases driven by Shoot: ready, up to three rolls, then the choice
 * of a box, and back to the first roll until no box is open. A roll throws the marked dice, scores
 * the open boxes with them and only then moves the phase. State changes before observers are told
 * of it. A roll runs inside one call and lets observers act during its waits, so other operations
 * can arrive in the middle of it; Rolling turns most of them away, and the count of cleared sheets
 * reveals a new game.
 */
#include "core/game/Game.h"

#include <algorithm>

namespace game {

Game::Game(RandomSource random, GameObserver& observer)
    : m_random{std::move(random)}
    , m_observers{&observer}
{}

void Game::addObserver(GameObserver& observer) const
{
    m_observers.push_back(&observer);
}

void Game::removeObserver(GameObserver& observer) const
{
    std::erase(m_observers, &observer);
}

// Args come from the member pointer and Values from the call, deduced separately, so a report that
// takes a const reference can be given a plain value.
template <typename... Args, typename... Values>
void Game::notify(void (GameObserver::*report)(Args...), Values... values)
{
    // By index: an observer may be added or removed meanwhile, since a roll's
    // waits let other events run.
    for (std::size_t i = 0; i < m_observers.size(); ++i)
        (m_observers[i]->*report)(values...);
}

ScoreBox& Game::scoreBox(int section, int box)
{
    return section == NumberSection ? m_state.NumberBoxes[box] : m_state.VelmoBoxes[box];
}

void Game::setBoxState(int section, int box, BoxState state)
{
    scoreBox(section, box).State = state;
    notify(&GameObserver::boxChanged, section, box);
}

void Game::clearChoice()
{
    m_state.ChosenSection = 0;
    m_state.ChosenBox = 0;
}

void Game::setPhase(int phase)
{
    m_state.Phase = phase;
    notify(&GameObserver::phaseChanged);
}

bool Game::anyBoxOpen() const
{
    auto open = [](const ScoreBox& box) { return box.State == BoxOpen; };
    return std::ranges::any_of(m_state.NumberBoxes, open) || std::ranges::any_of(m_state.VelmoBoxes, open);
}

void Game::ClearSheet()
{
    for (const auto [section, box] : SheetOrder) {
        scoreBox(section, box) = ScoreBox{};
        notify(&GameObserver::boxChanged, section, box);
    }
    m_totals = {};
    notify(&GameObserver::totalsChanged);
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        m_state.DieFace[slot] = 0;
        m_state.DieMarked[slot] = 0;
        DrawDie(slot, 0);
        notify(&GameObserver::markChanged, slot);
    }
    m_state.FaceCount = {};
    // A roll cut short returns without resetting this itself; left at 1, it would make Shoot
    // ignore every later call.
    m_state.Rolling = 0;
    clearChoice();
    m_transcript = {};
    ++m_sheetsCleared;
    notify(&GameObserver::sheetCleared);
}

void Game::ReleaseBox(int section, int box)
{
    if (!isBox(section, box))
        return;
    setBoxState(section, box, BoxOpen);
}

void Game::FixBox(int section, int box)
{
    if (!isBox(section, box))
        return;
    // With nothing chosen this passes 0, 0, which isBox rejects. Releasing changes only the state,
    // so the score from the last evaluation is still there to be fixed.
    ReleaseBox(m_state.ChosenSection, m_state.ChosenBox);
    setBoxState(section, box, BoxFixed);
    clearChoice();
    const int score = scoreBox(section, box).Score;
    if (!m_transcript.rollsInPlay.empty()) {
        m_transcript.turns.push_back({std::move(m_transcript.rollsInPlay), sheetIndex({section, box}), score});
        // A moved-from vector has no guaranteed content, so it is cleared to start the next turn
        // empty.
        m_transcript.rollsInPlay.clear();
    }
    notify(&GameObserver::boxFixed, section, box, score);
}

void Game::EvaluateDice()
{
    const rules::Potentials potentials = rules::evaluateHand(m_state.DieFace);
    m_state.FaceCount = rules::countFaces(m_state.DieFace);
    for (const BoxRef open : SheetOrder) {
        ScoreBox& scored = scoreBox(open.section, open.box);
        // A fixed box must keep the score it was fixed with, whatever the later dice would give.
        if (scored.State != BoxOpen)
            continue;
        scored.Score = potentialOf(potentials, open);
        notify(&GameObserver::boxChanged, open.section, open.box);
    }
}

void Game::ShowTotals()
{
    int numberRaw = 0;
    int velmoTotal = 0;
    // A chosen box counts as well as the fixed ones: choosing Sixes worth 18 shows the totals with
    // those 18 points, and fixing it then leaves them unchanged.
    for (const BoxRef counted : SheetOrder)
        if (const ScoreBox& scored = m_state.box(counted.section, counted.box); scored.State > BoxOpen)
            addToSection(counted, scored.Score, numberRaw, velmoTotal);
    m_totals = totalsOf(numberRaw, velmoTotal);
    m_state.GrandTotal = m_totals.GameTotal;
    notify(&GameObserver::totalsChanged);
}

void Game::ChooseBox(int section, int box)
{
    if (m_state.Rolling || m_state.Phase == PhaseReady || m_state.Phase == PhaseRoll1)
        return;
    if (!isBox(section, box) || m_state.box(section, box).State == BoxFixed)
        return;

    // Marked dice and a chosen box exclude each other: choosing drops the marks here, and
    // ToggleMark releases the choice.
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        SetMark(slot, false);

    // Read before the release below, which sets the chosen box back to open and would make a
    // second click choose it again.
    const bool alreadyChosen = m_state.box(section, box).State == BoxChosen;
    ReleaseBox(m_state.ChosenSection, m_state.ChosenBox);
    clearChoice();
    if (!alreadyChosen) {
        setBoxState(section, box, BoxChosen);
        m_state.ChosenSection = section;
        m_state.ChosenBox = box;
    }
    ShowTotals();
}

std::optional<BoxRef> Game::neighbourOpenBox(int step) const
{
    // With nothing chosen the start lies just outside the sheet, at -1 or 15, so the first step
    // lands on box 0 or 14.
    const int start = m_state.boxChosen() ? sheetIndex({m_state.ChosenSection, m_state.ChosenBox})
                    : step > 0            ? -1
                                          : SheetBoxCount;
    for (int distance = 1; distance <= SheetBoxCount; ++distance) {
        // The remainder of a negative number is negative in C++, hence the added count: from box 0
        // a step of -1 gives -1, then 14.
        const int index = ((start + distance * step) % SheetBoxCount + SheetBoxCount) % SheetBoxCount;
        const BoxRef candidate = boxAt(index);
        if (m_state.box(candidate.section, candidate.box).State == BoxOpen)
            return candidate;
    }
    return std::nullopt;
}

void Game::DrawDie(int slot, int face)
{
    m_shownFaces[slot] = face;
    notify(&GameObserver::dieDrawn, slot, face);
}

void Game::SetMark(int slot, bool marked)
{
    if (m_state.Rolling || !isSlot(slot))
        return;
    m_state.DieMarked[slot] = marked ? 1 : 0;
    notify(&GameObserver::markChanged, slot);
}

void Game::ToggleMark(int slot)
{
    // Marks are the player's only between rolls. Before the first roll all five must stay marked,
    // and after the third none can be thrown again.
    if ((m_state.Phase != PhaseRoll2 && m_state.Phase != PhaseRoll3) || m_state.Rolling || !isSlot(slot))
        return;
    if (m_state.boxChosen()) {
        ReleaseBox(m_state.ChosenSection, m_state.ChosenBox);
        clearChoice();
    }
    SetMark(slot, m_state.DieMarked[slot] == 0);
}

int Game::RollMarkedDice()
{
    rules::SlotSet thrown;
    int count = 0;
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        // The marks are copied once, so the same dice are thrown in every frame.
        thrown[slot] = m_state.DieMarked[slot] != 0;
        count += thrown[slot] ? 1 : 0;
    }
    const std::uint64_t sheet = m_sheetsCleared;
    m_state.Rolling = 1;
    if (count > 0)
        notify(&GameObserver::rollStarted, thrown);
    for (int frame = 0; frame < RollFrames; ++frame) {
        for (int slot = 1; slot <= rules::DiceCount; ++slot) {
            if (!thrown[slot])
                continue;
            // Each frame throws afresh and the last one stands as the result. A roll of five dice
            // therefore takes 16 * 5 = 80 numbers from the source, which matters to anyone
            // replaying a seeded game.
            const int face = m_random(rules::FaceKinds) + 1;
            m_state.DieFace[slot] = face;
            DrawDie(slot, face);
        }
        for (int wait = 0; wait < WaitsPerFrame; ++wait) {
            notify(&GameObserver::rollWait);
            // A new game was started meanwhile: it owns the dice now.
            if (m_sheetsCleared != sheet)
                return 0;
        }
    }
    // This must come before the marks are cleared, since SetMark does nothing during a roll. The
    // early return above leaves it alone because ClearSheet has already reset it.
    m_state.Rolling = 0;

    // Nothing could mark or unmark a die meanwhile: the marks wait for the roll.
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        if (thrown[slot])
            SetMark(slot, false);
    if (count > 0) {
        // A turn is transcribed from its first roll: not the rest of one
        // whose sheet was cleared midway.
        if (m_state.Phase == PhaseRoll1 || !m_transcript.rollsInPlay.empty())
            m_transcript.rollsInPlay.push_back({thrown, m_state.DieFace});
        // Told before Shoot evaluates the dice and moves the phase, so observers still see the
        // scores and phase from before this roll.
        notify(&GameObserver::rollFinished, m_state.DieFace);
    }
    return count;
}

void Game::Shoot()
{
    if (m_state.Rolling)
        return;

    switch (m_state.Phase) {
    case PhaseReady:
        // After a finished game every box is still fixed; without clearing first, NextTurn would
        // find none open and end the game again.
        ClearSheet();
        NextTurn();
        return;
    case PhaseRoll1:
        // The turn's first roll throws all five dice.
        if (RollMarkedDice() == rules::DiceCount) {
            // Scores are brought up to date before the phase, so whoever hears phaseChanged finds
            // them matching the dice.
            EvaluateDice();
            setPhase(PhaseRoll2);
        }
        return;
    default:
        break;
    }
    // A chosen box goes before marked dice: fixing it gives up the rolls left.
    if (m_state.boxChosen()) {
        // The box numbers are passed by value, so they survive FixBox clearing the choice.
        FixBox(m_state.ChosenSection, m_state.ChosenBox);
        NextTurn();
        return;
    }
    if (m_state.Phase == PhaseRoll2 || m_state.Phase == PhaseRoll3) {
        const int next = m_state.Phase == PhaseRoll2 ? PhaseRoll3 : PhaseSelect;
        // Zero means that no die was marked or that a new game cut the roll short; either way the
        // phase is not this call's to move.
        if (RollMarkedDice() > 0) {
            EvaluateDice();
            setPhase(next);
        }
    }
}

void Game::NextTurn()
{
    if (!anyBoxOpen()) {
        EndGame();
        return;
    }
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        // The last turn's faces stay on view, ringed, until the first roll:
        // nothing is drawn.
        m_state.DieFace[slot] = 0;
        // Marking all five makes the first roll throw every die, the count Shoot checks for.
        SetMark(slot, true);
    }
    setPhase(PhaseRoll1);
}

void Game::NewGame()
{
    // Setting the phase first lets those who hear sheetCleared find the game ready. A roll under
    // way notices the cleared sheet after its current wait and stops.
    setPhase(PhaseReady);
    ClearSheet();
}

void Game::EndGame()
{
    // The game is over even when its total could not be ranked: the error is
    // reported, and the next "Shoot" starts a new game.
    try {
        // Nothing is cleared here: the full sheet stays in place for the observers until the next
        // game starts.
        notify(&GameObserver::gameOver);
    } catch (...) {
        setPhase(PhaseReady);
        throw;
    }
    setPhase(PhaseReady);
}

} // namespace game
