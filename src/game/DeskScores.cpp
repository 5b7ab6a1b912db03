// The end of a game. The rank board is not wired in yet: a finished game
// only returns to the Ready phase.
#include "game/Desk.h"

using namespace game;

void TGameDesk::ShowRankBoard(int)
{
}

void TGameDesk::EndGame()
{
    // Not yet: ShowRankBoard(1) before these two steps.
    setPhase(PhaseReady);
}

void TGameDesk::HighScoreH1Click()
{
}
