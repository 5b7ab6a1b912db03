#include "HelpTestSupport.h"

#include "ui/help/ScrHlp.h"
#include "ui/help/Ver.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// A plain window with one button stands in for the desk.
struct StandInDesk
{
    StandInDesk(QRect geometry = {300, 200, 500, 400})
    {
        window.setGeometry(geometry);
        button.setGeometry(10, 10, 80, 30);
        window.show();
    }

    QWidget window;
    QPushButton button{QStringLiteral("Shoot"), &window};
};

// Runs whileOpen inside the dialog's modal loop, once the dialog is active.
// If whileOpen leaves the dialog open, "OK" closes it, so no test can hang.
void runModal(TVerDlg& dialog, const QWidget& mainWindow, const std::function<void()>& whileOpen)
{
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        whileOpen();
        if (dialog.isVisible())
            dialog.OKBtnClick();
    });
    dialog.showModalOver(mainWindow);
}

struct KeyRow
{
    const char* name;
    Qt::Key key;
    bool closes;

    friend void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }
};

class VersionDialogKeyTest : public ::testing::TestWithParam<KeyRow>
{};

// "OK" holds the focus, so Enter and space press it; Escape does nothing.
TEST_P(VersionDialogKeyTest, AKeyClosesTheDialogOrNot)
{
    StandInDesk desk;
    TVerDlg dialog;
    bool stillOpen = false;
    runModal(dialog, desk.window, [&] {
        EXPECT_EQ(QApplication::focusWidget(), &child(dialog, "OKBtn"));
        QTest::keyClick(QApplication::focusWidget(), GetParam().key);
        stillOpen = dialog.isVisible();
    });
    EXPECT_EQ(stillOpen, !GetParam().closes);
    EXPECT_FALSE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, VersionDialogKeyTest,
                         ::testing::Values(KeyRow{"Escape", Qt::Key_Escape, false},
                                           KeyRow{"Return", Qt::Key_Return, true},
                                           KeyRow{"Enter", Qt::Key_Enter, true},
                                           KeyRow{"Space", Qt::Key_Space, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// "OK" holds the focus but is neither the dialog's default button nor its
// cancel button, so it is drawn as a plain button.
TEST(VersionDialogTest, OKIsDrawnPlain)
{
    StandInDesk desk;
    TVerDlg dialog;
    bool drawnAsDefault = true;
    runModal(dialog, desk.window, [&] {
        auto& ok = child<QPushButton>(dialog, "OKBtn");
        EXPECT_TRUE(ok.hasFocus());
        drawnAsDefault = ok.isDefault() || ok.autoDefault();
    });
    EXPECT_FALSE(drawnAsDefault);
}

// A mouse click on "OK" and the close box both close the dialog.
TEST(VersionDialogTest, OKAndTheCloseBoxCloseIt)
{
    StandInDesk desk;
    TVerDlg dialog;
    for (const auto& closeIt : std::initializer_list<std::function<void()>>{
             [&] { QTest::mouseClick(&child(dialog, "OKBtn"), Qt::LeftButton); },
             [&] { dialog.close(); }}) {
        bool stillOpen = true;
        runModal(dialog, desk.window, [&] {
            closeIt();
            stillOpen = dialog.isVisible();
        });
        EXPECT_FALSE(stillOpen);
    }
}

// While the dialog is open the desk and an open help window take no clicks;
// afterwards they do again.
TEST(VersionDialogTest, OtherWindowsRefuseInputWhileItIsOpen)
{
    StandInDesk desk;
    TScoringHelp scoringHelp;
    scoringHelp.present();
    QScrollBar& helpBar = *scoringHelp.verticalScrollBar();
    const QPoint arrow = forwardArrow(helpBar);
    QSignalSpy deskClicks(&desk.button, &QPushButton::clicked);
    TVerDlg dialog;
    const QPoint buttonMiddle = desk.button.rect().center();
    runModal(dialog, desk.window, [&] {
        clickAsTheUser(desk.button, buttonMiddle);
        clickAsTheUser(helpBar, arrow);
    });
    EXPECT_EQ(deskClicks.count(), 0);
    EXPECT_EQ(helpBar.value(), 0);

    clickAsTheUser(desk.button, buttonMiddle);
    clickAsTheUser(helpBar, arrow);
    EXPECT_EQ(deskClicks.count(), 1);
    EXPECT_GT(helpBar.value(), 0);
}

// The dialog stays above the desk it blocks.
TEST(VersionDialogTest, StaysAboveTheDesk)
{
    StandInDesk desk;
    TVerDlg dialog;
    const QWindow* above = nullptr;
    runModal(dialog, desk.window, [&] { above = dialog.windowHandle()->transientParent(); });
    EXPECT_EQ(above, desk.window.windowHandle());
}

struct PlaceRow
{
    const char* name;
    QRect desk;

    friend void PrintTo(const PlaceRow& row, std::ostream* out) { *out << row.name; }
};

class VersionDialogPlaceTest : public ::testing::TestWithParam<PlaceRow>
{};

// The first time, the dialog is centred over the desk, but never above or
// left of the screen's top-left corner.
TEST_P(VersionDialogPlaceTest, FirstOpensCentredOverTheDesk)
{
    StandInDesk desk(GetParam().desk);
    TVerDlg dialog;
    QRect opened;
    runModal(dialog, desk.window, [&] { opened = dialog.frameGeometry(); });

    const QPoint screenCorner = desk.window.screen()->geometry().topLeft();
    const QPoint deskMiddle = desk.window.frameGeometry().center();
    const int left = std::max(screenCorner.x(), deskMiddle.x() - opened.width() / 2);
    const int top = std::max(screenCorner.y(), deskMiddle.y() - opened.height() / 2);
    EXPECT_NEAR(opened.left(), left, 1);
    EXPECT_NEAR(opened.top(), top, 1);
}

INSTANTIATE_TEST_SUITE_P(Desks, VersionDialogPlaceTest,
                         ::testing::Values(PlaceRow{"InTheMiddle", {300, 200, 500, 400}},
                                           PlaceRow{"OddSizes", {101, 57, 333, 211}},
                                           PlaceRow{"SmallAtTheCorner", {2, 2, 100, 50}},
                                           PlaceRow{"PartlyOffTheLeft", {-200, 100, 300, 300}},
                                           PlaceRow{"PartlyOffTheTop", {300, -150, 300, 200}}),
                         [](const auto& row) { return std::string(row.param.name); });

// Later the dialog reopens where the player left it, wherever the desk is.
TEST(VersionDialogTest, ReopensWhereItWasLeft)
{
    StandInDesk desk;
    TVerDlg dialog;
    runModal(dialog, desk.window, [&] { dialog.move(40, 70); });
    desk.window.move(500, 300);
    QPoint reopenedAt;
    runModal(dialog, desk.window, [&] { reopenedAt = dialog.frameGeometry().topLeft(); });
    EXPECT_EQ(reopenedAt, QPoint(40, 70));
}

} // namespace
