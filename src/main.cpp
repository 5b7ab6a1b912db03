// VELMO DICE: creates the five windows, the desk first, and runs the event loop.
#include "art/AppIcon.h"
#include "ui/desk/Desk.h"
#include "ui/help/GameHlp.h"
#include "ui/help/ScrHlp.h"
#include "ui/help/Ver.h"
#include "ui/platform/Application.h"
#include "ui/scores/HScore.h"

#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(art::drawAppIcon())));

    // The desk is created first and is the main window; the others start hidden.
    TGameDesk GameDesk;
    TRankBrd RankBrd(&GameDesk);
    TVerDlg VerDlg(&GameDesk);
    TScoringHelp ScoringHelp;
    TGameHelp GameHelp;
    GameDesk.attachWindows({&RankBrd, &VerDlg, &ScoringHelp, &GameHelp});

    GameDesk.show();
    return QApplication::exec();
}
