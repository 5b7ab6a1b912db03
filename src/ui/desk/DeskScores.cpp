// The end of a game and the rank board. One display loads the table afresh,
// ranks a finished game into it, lets a placing player name the new row, and
// saves the table once the board has been closed. An input/output error ends
// the display where it happens and leaves the handler that called it.
#include "ui/desk/Desk.h"

#include "ui/scores/HScore.h"

#include <QLabel>

using namespace game;

void TGameDesk::ShowRankBoard(int recordNew)
{
    TRankBrd* board = m_windows.RankBrd;
    // A desk built without its other windows, as the sheet's tests build it,
    // has no board to show.
    if (!board)
        return;
    scores::HiScores& hiScores = board->hiScores();
    const scores::HiScoreFile file = hiScores.fileFor(m_game.AppDir);

    hiScores.LoadHiScores(file, board->shownTable());
    hiScores.clearNewRank();
    if (recordNew == 1)
        hiScores.RecordScore(m_game.GrandTotal, QDate::currentDate());
    board->MesLbl->setText(recordNew == 1 ? QStringLiteral("Your Score : ") + QString::number(m_game.GrandTotal)
                                          : QStringLiteral("High Score Best 10"));
    board->showTable(hiScores.table());
    if (hiScores.NewRank() != -1)
        board->openNameEntry();
    board->exec();
    if (hiScores.NewRank() != -1)
        hiScores.SaveHiScores(file);
    hiScores.clearNewRank();
}

void TGameDesk::EndGame()
{
    ShowRankBoard(1);
    setPhase(PhaseReady);
}

void TGameDesk::HighScoreH1Click()
{
    ShowRankBoard(0);
}
