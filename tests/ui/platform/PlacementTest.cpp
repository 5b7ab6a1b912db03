#include "ui/platform/Placement.h"

#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QPoint frameCentre(const QWidget& window)
{
    return window.frameGeometry().center();
}

class Placement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mainWindow.setGeometry(120, 90, 497, 451);
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
        ASSERT_FALSE((mainWindow.frameGeometry().size() - mainWindow.size()).isNull())
            << "the platform draws no frames, so the test would prove nothing";
    }

    void showPlaced(QWidget& window, const QWidget* over)
    {
        platform::centreWindow(window, over);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget mainWindow;
};

// A window that has no frame yet is centred frame on frame over the main
// window, its frame taken to be as thick as the main window's.
TEST_F(Placement, CentresANewWindowsFrameOverTheMainWindow)
{
    for (const QSize size : {QSize(334, 409), QSize(280, 98), QSize(281, 97)}) {
        QWidget window;
        window.resize(size);
        showPlaced(window, &mainWindow);
        const QPoint offset = frameCentre(window) - frameCentre(mainWindow);
        EXPECT_LE(offset.manhattanLength(), 1) << size.width() << "x" << size.height();
    }
}

// Centred over a main window partly off the screen, a window still keeps to
// the work area's left and top edges.
TEST_F(Placement, KeepsWithinTheLeftAndTopEdges)
{
    mainWindow.move(-400, -350);
    QWidget window;
    window.resize(334, 409);
    showPlaced(window, &mainWindow);
    EXPECT_EQ(window.frameGeometry().topLeft(), window.screen()->availableGeometry().topLeft());
}

// Without a main window, a window is centred on its screen's work area.
TEST_F(Placement, CentresOnTheScreenWithoutAMainWindow)
{
    QWidget window;
    window.resize(497, 451);
    showPlaced(window, nullptr);
    const QPoint offset = frameCentre(window) - window.screen()->availableGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 4) << "within the frame the window could not know";
}

// Where a window goes beside the main window, by where the main window stands.
struct BesideCase
{
    const char* where;
    // The main window's frame, left or right, against the work area.
    enum { AtTheLeftEdge, AtTheRightEdge, Centred } mainWindow;
    enum { OnTheRight, OnTheLeft, AtTheWorkAreasRightEdge } expected;

    friend void PrintTo(const BesideCase& c, std::ostream* out) { *out << c.where; }
};

class PlacementBeside : public Placement, public ::testing::WithParamInterface<BesideCase>
{};

// A window placed beside the main window stands level with it, 8 pixels
// beside it on the side with room, or at the work area's right edge when
// neither side has room.
TEST_P(PlacementBeside, StandsBesideTheMainWindowWhereThereIsRoom)
{
    const QRect available = mainWindow.screen()->availableGeometry();
    const int frameWidth = mainWindow.frameGeometry().width();
    const int top = available.top() + 40;
    switch (GetParam().mainWindow) {
    case BesideCase::AtTheLeftEdge: mainWindow.move(available.left(), top); break;
    case BesideCase::AtTheRightEdge: mainWindow.move(available.right() + 1 - frameWidth, top); break;
    case BesideCase::Centred: mainWindow.move(available.center().x() - frameWidth / 2, top); break;
    }
    QWidget window;
    // Too wide for either side of a centred main window on a screen that
    // holds the two only when the main window stands at an edge.
    window.resize((available.width() - frameWidth) / 2 + 40, 300);
    ASSERT_LT(frameWidth + window.width() + 40, available.width()) << "the screen is too small for the test";
    platform::placeBeside(window, mainWindow);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QRect placed = window.frameGeometry();
    const QRect beside = mainWindow.frameGeometry();
    EXPECT_EQ(placed.top(), beside.top());
    switch (GetParam().expected) {
    case BesideCase::OnTheRight: EXPECT_EQ(placed.left(), beside.right() + 1 + 8); break;
    case BesideCase::OnTheLeft: EXPECT_EQ(placed.right() + 1 + 8, beside.left()); break;
    case BesideCase::AtTheWorkAreasRightEdge: EXPECT_EQ(placed.right(), available.right()); break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, PlacementBeside,
    ::testing::Values(BesideCase{"main window at the left", BesideCase::AtTheLeftEdge, BesideCase::OnTheRight},
                      BesideCase{"main window at the right", BesideCase::AtTheRightEdge, BesideCase::OnTheLeft},
                      BesideCase{"main window centred", BesideCase::Centred, BesideCase::AtTheWorkAreasRightEdge}));

} // namespace
