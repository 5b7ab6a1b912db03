#include "DeskFixture.h"

#include "ui/help/GameHlp.h"
#include "ui/help/ScrHlp.h"
#include "ui/help/Ver.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

// The desk with every window its menu opens.
class DeskMenu : public DeskTest
{
public:
    void SetUp() override
    {
        DeskTest::SetUp();
        closeRankBoardByItself = false;
        versionDialog = new TVerDlg(desk.get());
        desk->attachWindows({rankBoard, versionDialog, &scoringHelp, &gameHelp});
    }

    void choose(const char* item) { desk->findChild<QAction*>(item)->trigger(); }

    // Closes the modal window that is open once the event loop runs, and
    // tells how many waits the roll had made by then.
    void closeModalWhenOpen(int& waitsWhenOpen)
    {
        QTimer::singleShot(0, [this, &waitsWhenOpen] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            waitsWhenOpen = static_cast<int>(sleeps.size());
            QMetaObject::invokeMethod(modal, [modal] { static_cast<QDialog*>(modal)->accept(); },
                                      Qt::QueuedConnection);
        });
    }

    TGameHelp gameHelp;
    TScoringHelp scoringHelp;
    TVerDlg* versionDialog{};
};

// A modal window chosen from the menu during a roll holds the roll where it
// stands; the roll finishes once the window is closed.
TEST_F(DeskMenu, ModalWindowsHoldTheRoll)
{
    for (const char* item : {"VersionV1", "HighScoreH1"}) {
        SCOPED_TRACE(item);
        desk->NewGameN2Click();
        pressShoot();
        int waitsWhenOpen = -1;
        int waits = 0;
        duringRoll = [&] {
            if (++waits == 20) {
                closeModalWhenOpen(waitsWhenOpen);
                choose(item);
            }
        };
        sleeps.clear();
        rollTo({3, 3, 3, 3, 3});
        pressShoot();
        duringRoll = nullptr;
        EXPECT_EQ(waitsWhenOpen, 20) << "no wait ran while the window was open";
        EXPECT_EQ(sleeps.size(), 256u);
        EXPECT_EQ(info(), "2st Roll");
        EXPECT_EQ(cellText(game::VelmoSection, rules::Velmos), "90 ");
    }
}

// A help window opens at once while the dice go on tumbling.
TEST_F(DeskMenu, HelpWindowsOpenDuringARoll)
{
    pressShoot();
    int waits = 0;
    int visibleAtWait = -1;
    duringRoll = [&] {
        ++waits;
        if (waits == 30) {
            choose("HelpH1");
            choose("ScoringHelpS1");
        }
        if (visibleAtWait < 0 && gameHelp.isVisible() && scoringHelp.isVisible())
            visibleAtWait = waits;
    };
    rollTo({2, 2, 2, 2, 2});
    pressShoot();
    EXPECT_EQ(visibleAtWait, 30);
    EXPECT_EQ(sleeps.size(), 256u);
    EXPECT_EQ(info(), "2st Roll");
}

} // namespace
