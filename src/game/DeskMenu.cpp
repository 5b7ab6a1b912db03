// The Help menu's windows.
#include "game/Desk.h"

#include "help/GameHlp.h"
#include "help/ScrHlp.h"
#include "help/Ver.h"

void TGameDesk::HelpH1Click()
{
    m_windows.GameHelp->present();
}

void TGameDesk::ScoringHelpS1Click()
{
    m_windows.ScoringHelp->present();
}

void TGameDesk::VersionV1Click()
{
    // Unlike the two help windows, which are only presented, this one is handed the desk to be
    // modal over.
    m_windows.VerDlg->showModalOver(*this);
}
