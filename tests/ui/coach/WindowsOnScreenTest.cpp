#include "ui/coach/HistoryWindow.h"
#include "ui/coach/ReviewWindow.h"

#include "RecordedGames.h"
#include "support/OffscreenScreen.h"

#include <QPushButton>
#include <QScreen>

namespace {

// A screen by its size in the pixels windows are placed in.
struct ScreenCase
{
    const char* what;
    QSize size;

    friend void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.what; }
};

// The program with the coach on a screen of the case's size, the desk
// centred on it as it places itself.
class CoachWindowsOnScreen : public RecordedGameTest, public ::testing::WithParamInterface<ScreenCase>
{
public:
    void SetUp() override
    {
        screen = std::make_unique<OffscreenScreen>(GetParam().size);
        RecordedGameTest::SetUp();
    }

    void TearDown() override
    {
        RecordedGameTest::TearDown();
        screen.reset();
    }

    // The window's whole frame lies on the work area.
    static void expectWhollyOnScreen(QWidget* window)
    {
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QRect available = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(available.contains(frame))
            << window->objectName().toStdString() << ": " << frame.x() << "," << frame.y() << " " << frame.width()
            << "x" << frame.height() << " on " << available.width() << "x" << available.height();
    }

    std::unique_ptr<OffscreenScreen> screen;
};

// Every coach's window opens wholly on the screen, however small: the coach
// beside the desk, the review of the game just played, the history, and a
// review opened from the history.
TEST_P(CoachWindowsOnScreen, OpenWhollyOnTheScreen)
{
    expectWhollyOnScreen(desk.get());
    expectWhollyOnScreen(coachWindow.get());

    playScriptedGame();
    coachWindow->findChild<QPushButton*>(QStringLiteral("ReviewButton"))->click();
    expectWhollyOnScreen(coachWindow->reviewWindow());
    coachWindow->reviewWindow()->close();

    coachWindow->findChild<QPushButton*>(QStringLiteral("HistoryButton"))->click();
    coach_view::HistoryWindow* history = coachWindow->historyWindow();
    expectWhollyOnScreen(history);
    waitForHistory(*history);
    history->openReview(0);
    expectWhollyOnScreen(history->review());
}

INSTANTIATE_TEST_SUITE_P(Screens, CoachWindowsOnScreen,
                         ::testing::Values(ScreenCase{"1280x1024", {1280, 1024}}, ScreenCase{"1366x768", {1366, 768}},
                                           ScreenCase{"1280x1024 at scale 2", {640, 512}},
                                           ScreenCase{"2560x1440 at scale 2", {1280, 720}}));

} // namespace
