// VELMO DICE: reads the command line, creates the five windows, the desk
// first, and runs the event loop.
#include "art/AppIcon.h"
#include "core/coach/GameRecorder.h"
#include "core/coach/RecordStore.h"
#include "ui/coach/CoachWindow.h"
#include "ui/desk/Desk.h"
#include "ui/help/GameHlp.h"
#include "ui/help/Language.h"
#include "ui/help/ScrHlp.h"
#include "ui/help/Ver.h"
#include "ui/platform/Application.h"
#include "ui/platform/CommandLine.h"
#include "ui/scores/HScore.h"

#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv)
{
    platform::Application::nameApplication();

    // --help and --version are answered before the window system is reached.
    const QStringList arguments = platform::argumentsOf(argc, argv);
    if (const auto early = platform::readCommandLine(arguments, platform::QtOptions::StillIn); early.exit)
        return platform::finish(*early.exit);

    platform::Application app(argc, argv);
    const platform::CommandLine commandLine =
        platform::readCommandLine(QCoreApplication::arguments(), platform::QtOptions::TakenOut);
    if (commandLine.exit)
        return platform::finish(*commandLine.exit);

    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(art::drawAppIcon())));
    const help::Translation translation(help::preferredLanguage(help::LocaleSettings::fromEnvironment()));

    // The desk is created first and is the main window; the others start hidden.
    TGameDesk GameDesk;
    TRankBrd RankBrd(&GameDesk);
    TVerDlg VerDlg(&GameDesk);
    TScoringHelp ScoringHelp;
    TGameHelp GameHelp;
    GameDesk.attachWindows({&RankBrd, &VerDlg, &ScoringHelp, &GameHelp});

    GameDesk.show();
    // With --coach only: nothing of it is made otherwise.
    const std::unique_ptr<CoachWindow> coachWindow =
        commandLine.coach ? CoachWindow::open(GameDesk.game(), GameDesk.dieFaceSheet(), GameDesk) : nullptr;
    const std::unique_ptr<coach::GameRecorder> recorder =
        coachWindow ? std::make_unique<coach::GameRecorder>(GameDesk.game(), coach::defaultRecordsDirectory(),
                                                            &coachWindow->coach())
                    : nullptr;
    if (coachWindow) {
        coachWindow->followRecorder(*recorder);
        GameDesk.addGameCommand(coachWindow->reopenAction());
        GameDesk.setShootCheck([&coachWindow, &GameDesk] { return coachWindow->confirmShoot(GameDesk); });
    }
    return QApplication::exec();
}
