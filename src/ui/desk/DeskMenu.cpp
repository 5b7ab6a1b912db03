// The Help menu's windows.
#include "ui/desk/Desk.h"

#include "ui/help/GameHlp.h"
#include "ui/help/ScrHlp.h"
#include "ui/help/Ver.h"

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
    // The version dialog is handed this desk to be shown over, whereas the help windows take no
    // argument.
    m_windows.VerDlg->showModalOver(*this);
}
