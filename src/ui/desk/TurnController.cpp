// The turn controller: "Shoot" starts a game, rolls the marked dice, or fixes
// the chosen box and starts the next turn.
#include "ui/desk/Desk.h"

#include <algorithm>

using namespace game;

void TGameDesk::RollBtnClick()
{
    Shoot();
}

void TGameDesk::Shoot()
{
    if (m_game.Rolling)
        return;

    if (m_game.Phase == PhaseReady) {
        ClearSheet();
        NextTurn();
        return;
    }
    if (m_game.Phase == PhaseRoll1) {
        // The turn's first roll throws all five dice.
        if (RollMarkedDice() == rules::DiceCount) {
            EvaluateDice();
            setPhase(PhaseRoll2);
        }
        return;
    }
    // A chosen box goes before marked dice: fixing it gives up the rolls left.
    if (m_game.ChosenSection > 0 && m_game.ChosenBox > 0) {
        FixBox(m_game.ChosenSection, m_game.ChosenBox);
        NextTurn();
        return;
    }
    if (m_game.Phase == PhaseRoll2 || m_game.Phase == PhaseRoll3) {
        if (RollMarkedDice() > 0) {
            EvaluateDice();
            setPhase(m_game.Phase + 1);
        }
    }
}

void TGameDesk::NextTurn()
{
    if (!anyBoxOpen()) {
        EndGame();
        return;
    }
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        m_game.DieFace[slot] = 0;
        SetMark(slot, 1);
    }
    ReleaseBox(m_game.ChosenSection, m_game.ChosenBox);
    m_game.ChosenSection = 0;
    m_game.ChosenBox = 0;
    setPhase(PhaseRoll1);
}

void TGameDesk::NewGameN2Click()
{
    setPhase(PhaseReady);
    ClearSheet();
}

bool TGameDesk::anyBoxOpen() const
{
    auto open = [](const ScoreBox& box) { return box.State == BoxOpen; };
    return std::ranges::any_of(m_game.NumberBoxes, open) || std::ranges::any_of(m_game.VelmoBoxes, open);
}

void TGameDesk::setPhase(int phase)
{
    m_game.Phase = phase;
    Info->setText(QString::fromUtf16(InfoTexts[phase]));
}
