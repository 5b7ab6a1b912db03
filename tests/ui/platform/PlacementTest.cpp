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

} // namespace
