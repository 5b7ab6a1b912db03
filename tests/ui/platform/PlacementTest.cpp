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

// A window centred wholly, by where the main window stands and how large the
// window is against the work area (800 by 800 on the test's platform).
struct WholeCase
{
    const char* what;
    // The main window's frame's top left, from the work area's bottom right
    // when negative.
    QPoint mainWindowAt;
    QSize size;
    QSize minimum;

    friend void PrintTo(const WholeCase& c, std::ostream* out) { *out << c.what; }
};

class PlacementWhole : public Placement, public ::testing::WithParamInterface<WholeCase>
{
protected:
    static int fromEdge(int value, int edge) { return value < 0 ? edge + value : value; }
};

// Centred over the main window, a window's whole frame lies on the work area:
// made smaller where it is larger than the area, and moved back in where it
// would reach past the area's right or bottom edge. A window whose minimum
// size is larger than the area keeps it, its left and top on the area.
TEST_P(PlacementWhole, KeepsTheWholeFrameOnTheWorkArea)
{
    const WholeCase& c = GetParam();
    const QRect available = mainWindow.screen()->availableGeometry();
    mainWindow.move(fromEdge(c.mainWindowAt.x(), available.right() + 1),
                    fromEdge(c.mainWindowAt.y(), available.bottom() + 1));
    QWidget window;
    window.setMinimumSize(c.minimum);
    window.resize(c.size);
    platform::centreWholly(window, &mainWindow);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QRect placed = window.frameGeometry();
    const QSize frame = mainWindow.frameGeometry().size() - mainWindow.size();
    EXPECT_EQ(window.size(), c.size.boundedTo(available.size() - frame).expandedTo(c.minimum));
    if (c.minimum.width() > available.width())
        EXPECT_EQ(placed.topLeft(), available.topLeft());
    else
        EXPECT_TRUE(available.contains(placed)) << "the frame " << placed.x() << "," << placed.y() << " "
                                                << placed.width() << "x" << placed.height();
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PlacementWhole,
    ::testing::Values(WholeCase{"larger than the area both ways", {120, 90}, {1200, 1000}, {}},
                      WholeCase{"taller than the area, under a main window lower down", {200, 300}, {400, 900}, {}},
                      WholeCase{"over a main window at the bottom right", {-300, -200}, {400, 350}, {}},
                      WholeCase{"over a main window at the top left", {-50, -40}, {400, 350}, {}},
                      WholeCase{"with a minimum larger than the area", {120, 90}, {400, 350}, {1000, 900}}));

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

// A window taller than the work area is made as tall as it, and one that
// would reach past its bottom beside a main window low on the screen is
// moved up.
TEST_F(Placement, KeepsAWindowBesideTheMainWindowOnTheWorkArea)
{
    const QRect available = mainWindow.screen()->availableGeometry();
    for (const int height : {available.height() + 100, 400}) {
        SCOPED_TRACE(height);
        mainWindow.move(available.left(), available.bottom() - 200);
        QWidget window;
        window.resize(200, height);
        platform::placeBeside(window, mainWindow);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(available.contains(window.frameGeometry()));
        EXPECT_EQ(window.frameGeometry().bottom(), available.bottom());
        EXPECT_EQ(window.frameGeometry().left(), mainWindow.frameGeometry().right() + 1 + 8);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, PlacementBeside,
    ::testing::Values(BesideCase{"main window at the left", BesideCase::AtTheLeftEdge, BesideCase::OnTheRight},
                      BesideCase{"main window at the right", BesideCase::AtTheRightEdge, BesideCase::OnTheLeft},
                      BesideCase{"main window centred", BesideCase::Centred, BesideCase::AtTheWorkAreasRightEdge}));

} // namespace
