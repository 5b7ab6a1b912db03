#include "ui/coach/CoachPage.h"
#include "ui/coach/HistoryWindow.h"
#include "ui/coach/RetryWindow.h"
#include "ui/coach/ReviewWindow.h"

#include "RecordedGames.h"
#include "support/OffscreenScreen.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <set>

namespace {

// A screen by its size in the pixels windows are placed in.
struct ScreenCase
{
    const char* what;
    QSize size;
    // Whether the windows have room for their parts side by side, and the
    // review's list for its longest choices whole, the history's leaks for
    // their longest figures. Where they have not, the parts stack, and the
    // best choices and the leaks' figures take what the other columns leave.
    bool roomy;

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

    // The parts of the window lie side by side where the screen is roomy,
    // one above the other where it is not.
    static void expectArranged(const QWidget& window)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const auto* parts = window.findChild<coach_view::SideBySideOrStacked*>();
        ASSERT_NE(parts, nullptr) << window.objectName().toStdString();
        EXPECT_EQ(parts->isStacked(), !GetParam().roomy)
            << window.objectName().toStdString() << ", " << window.width() << " pixels wide";
    }

    // The window's page scrolls up and down at most, never sideways.
    static void expectNoSidewaysScroll(const QWidget& window)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const QScrollArea* page : window.findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly))
            EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0)
                << window.objectName().toStdString() << " scrolls sideways in " << window.width() << " pixels";
    }

    // Every column of the table shows its texts whole, but those that may
    // be cut, without scrolling sideways.
    static void expectColumnsWhole(const QWidget& window, const char* name, std::set<QString> mayBeCut = {})
    {
        // As laid out once the event loop turns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const auto* table = window.findChild<QTableView*>(QLatin1String(name));
        ASSERT_NE(table, nullptr) << name;
        EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0)
            << name << " scrolls sideways, " << table->width() << " wide in a window " << window.width() << " wide";
        const QAbstractItemView& view = *table;
        const QHeaderView& header = *table->horizontalHeader();
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            if (mayBeCut.contains(table->model()->headerData(column, Qt::Horizontal).toString()))
                continue;
            const int texts = std::max(view.sizeHintForColumn(column), header.sectionSizeHint(column));
            EXPECT_GE(table->columnWidth(column), texts) << name << ": column " << column << " cuts its texts";
            // Room that one column keeps beyond its texts is taken from another.
            if (header.sectionResizeMode(column) != QHeaderView::Stretch) {
                EXPECT_EQ(table->columnWidth(column), texts) << name << ": column " << column << " is wider than its texts";
            }
        }
    }

    // The game's record with its cost leaked in the three boxes of the
    // longest names, whose figures need the most room in the history.
    void giveTheGameLongLeaks() const
    {
        coach::GameRecord record = lastRecord();
        ASSERT_TRUE(record.summary.has_value());
        coach::ReviewSummary& review = *record.summary;
        review.leaks = {};
        review.leaks.byRoll[0] = review.leaks.byKind[coach::Leaks::Box] =
            review.leaks.byBonusRace[coach::Leaks::InTheRace] = review.cost;
        for (const char* box : {"Full House Same Color", "Tow Pair Same Color", "Three of A Kind"})
            review.leaks.byBox[static_cast<std::size_t>(*game::boxNamed(box))] = review.cost / 3;
        coach::writeRecord(recorder->file(), record);
    }

    std::unique_ptr<OffscreenScreen> screen;
};

// Every coach's window opens wholly on the screen, however small: the coach
// beside the desk, the review of the game just played, the history with its
// figures whole, also the longest, a review opened from the history with its list whole, and
// a retry from that review; none scrolls sideways.
TEST_P(CoachWindowsOnScreen, OpenWhollyOnTheScreen)
{
    expectWhollyOnScreen(desk.get());
    expectWhollyOnScreen(coachWindow.get());

    playScriptedGame();
    coachWindow->findChild<QPushButton*>(QStringLiteral("ReviewButton"))->click();
    expectWhollyOnScreen(coachWindow->reviewWindow());
    coachWindow->reviewWindow()->close();

    giveTheGameLongLeaks();
    coachWindow->findChild<QPushButton*>(QStringLiteral("HistoryButton"))->click();
    coach_view::HistoryWindow* history = coachWindow->historyWindow();
    expectWhollyOnScreen(history);
    waitForHistory(*history);
    expectArranged(*history);
    // The progress shown while the records are read takes room; once it
    // goes, the figures stand as the screen has room for them again.
    auto* progress = history->findChild<QProgressBar*>(QStringLiteral("Progress"));
    ASSERT_NE(progress, nullptr);
    progress->show();
    QCoreApplication::processEvents();
    progress->hide();
    expectArranged(*history);
    expectColumnsWhole(*history, "Skill");
    expectColumnsWhole(*history, "Leaks",
                       GetParam().roomy ? std::set<QString>{} : std::set<QString>{"Where the points went"});
    history->openReview(0);
    expectWhollyOnScreen(history->review());
    expectColumnsWhole(*history->review(), "Decisions",
                       GetParam().roomy ? std::set<QString>{} : std::set<QString>{"Best"});
    expectArranged(*history->review());
    expectNoSidewaysScroll(*history->review());

    history->review()->findChild<QPushButton*>(QStringLiteral("RetryButton"))->click();
    expectWhollyOnScreen(history->review()->retryWindow());
    expectArranged(*history->review()->retryWindow());
    expectNoSidewaysScroll(*history->review()->retryWindow());
}

INSTANTIATE_TEST_SUITE_P(Screens, CoachWindowsOnScreen,
                         ::testing::Values(ScreenCase{"1280x1024", {1280, 1024}, true}, ScreenCase{"1366x768", {1366, 768}, true},
                                           ScreenCase{"1280x1024 at scale 2", {640, 512}, false},
                                           ScreenCase{"2560x1440 at scale 2", {1280, 720}, true}));

} // namespace
