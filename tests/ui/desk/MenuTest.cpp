#include "DeskFixture.h"

#include "ui/help/GameHlp.h"
#include "ui/help/ScrHlp.h"
#include "ui/help/Ver.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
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

    // From now on, closes the next modal window as soon as it is open,
    // noting it and how many waits the roll had made by then.
    void closeNextModal()
    {
        closedModal = nullptr;
        waitsWhenOpen = -1;
        QObject::connect(&modalCloser, &QTimer::timeout, [this] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal)
                return;
            modalCloser.stop();
            modalCloser.disconnect();
            closedModal = modal;
            waitsWhenOpen = static_cast<int>(sleeps.size());
            QMetaObject::invokeMethod(modal, &QDialog::accept, Qt::QueuedConnection);
        });
        modalCloser.start(0);
    }

    QTimer modalCloser;
    QDialog* closedModal{};
    int waitsWhenOpen{-1};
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
        chooseNewGame();
        pressShoot();
        int waits = 0;
        duringRoll = [&] {
            if (++waits == 20) {
                closeNextModal();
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

// Chosen through its accessibility action, as a screen reader chooses it, a
// command that opens a modal window returns before the window opens; the
// window opens from the event loop.
TEST_F(DeskMenu, ModalCommandsReturnBeforeTheirWindowOpens)
{
    const struct
    {
        const char* menu;
        QString item;
        QWidget* window;
    } commands[] = {{"GameG1", "High Score (H)", rankBoard}, {"InfoI1", "Version (V)", versionDialog}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.item.toStdString());
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(desk->findChild<QMenu*>(command.menu));
        QAccessibleInterface* item = nullptr;
        for (int i = 0; i < menu->childCount(); ++i)
            if (menu->child(i)->text(QAccessible::Name) == command.item)
                item = menu->child(i);
        ASSERT_NE(item, nullptr);

        closeNextModal();
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(closedModal, nullptr) << "the action returned only once the window was closed";
        QCoreApplication::processEvents();
        EXPECT_EQ(closedModal, command.window);
        EXPECT_FALSE(command.window->isVisible());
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
