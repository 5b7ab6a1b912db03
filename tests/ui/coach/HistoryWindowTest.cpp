#include "ui/coach/CoachTexts.h"
#include "ui/coach/HistoryModel.h"
#include "ui/coach/HistoryWindow.h"
#include "ui/coach/ReviewWindow.h"
#include "ui/coach/TrendGraph.h"

#include "RecordedGames.h"
#include "ScreenReaderHears.h"
#include "support/FileInTheWay.h"
#include "support/OffscreenScreen.h"
#include "support/ScoresTestSupport.h"
#include "ui/platform/Announce.h"

#include <QCheckBox>
#include <QFile>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace {

using coach_view::HistoryModel;
using coach_view::HistoryWindow;
using coach_view::valueText;

// A records directory with the scripted game, the same game as played a
// month before, a game left after its first box, a damaged record and a
// truncated one; the history opened from the coach's window.
class HistoryWindowTest : public RecordedGameTest
{
public:
    void SetUp() override
    {
        RecordedGameTest::SetUp();
        playScriptedGame();
        live = *coachWindow->coach().review();
        recent = lastRecord();
        recentFile = recorder->file();

        coach::GameRecord older = recent;
        older.started = recent.started.addDays(-30);
        older.ended = recent.ended.addDays(-30);
        olderFile = coach::newRecordFile(recordsDirectory(), older.started);
        coach::writeRecord(olderFile, older);

        QFile recordFile(recentFile);
        ASSERT_TRUE(recordFile.open(QIODevice::ReadOnly));
        const QByteArray json = recordFile.readAll();
        writeFile(QStringLiteral("truncated.json"), json.left(json.size() / 2));
        writeFile(QStringLiteral("broken.json"), "not a record at all");

        chooseNewGame();
        startTurnWith({6, 6, 6, 6, 6});
        clickLabel(game::VelmoSection, 9);
        pressShoot();
        unfinished = lastRecord();
        unfinishedFile = recorder->file();

        openHistory();
    }

    void writeFile(const QString& name, const QByteArray& contents) const
    {
        QFile file(QDir(recordsDirectory()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    void openHistory()
    {
        coachWindow->findChild<QPushButton*>(QStringLiteral("HistoryButton"))->click();
        history = coachWindow->historyWindow();
        ASSERT_NE(history, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(history));
        waitForHistory(*history);
    }

    QCheckBox* listUnfinished() const { return history->findChild<QCheckBox*>(QStringLiteral("ListUnfinished")); }

    QString cellText(int row, int column) const
    {
        return history->model().index(row, column).data().toString();
    }

    void doubleClickRow(int row) const
    {
        QTableView* table = history->table();
        const QRect cell = table->visualRect(table->model()->index(row, HistoryModel::TotalColumn));
        // As a mouse sends it: a click, then the second press as a double click.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // The review open shows the recorded game: the same sum as the live coach's review.
    void expectReviewOf(const QDateTime& started) const
    {
        coach_view::ReviewWindow* review = history->review();
        ASSERT_NE(review, nullptr);
        EXPECT_TRUE(review->isVisible());
        EXPECT_TRUE(review->windowTitle().endsWith(QLocale().toString(started, QLocale::ShortFormat)))
            << review->windowTitle().toStdString();
        EXPECT_EQ(review->review().decisions.size(), live.decisions.size());
        EXPECT_EQ(labelText(*review, QStringLiteral("FinalTotalValue")), QString::number(live.finalTotal));
        EXPECT_NEAR(review->review().luck, live.luck, 0.01);
        EXPECT_NEAR(review->review().cost, live.cost, 0.01);
    }

    // The rows: the unfinished game, played last, then the two finished ones.
    enum Row { UnfinishedRow, RecentRow, OlderRow };

    // The cell's text fits the room the style gives it in its column.
    static bool showsWhole(const QAbstractItemView& view, const QModelIndex& index)
    {
        QStyleOptionViewItem option;
        option.initFrom(view.viewport());
        option.font = view.font();
        option.rect = view.visualRect(index);
        option.features = QStyleOptionViewItem::HasDisplay;
        option.text = index.data().toString();
        const int room = view.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &view).width();
        return QFontMetrics(option.font).horizontalAdvance(option.text) <= room;
    }

    coach::Review live;
    coach::GameRecord recent;
    coach::GameRecord unfinished;
    QString recentFile;
    QString olderFile;
    QString unfinishedFile;
    HistoryWindow* history{};
};

// The table lists the games newest first, each with its date, total,
// turns, par, luck, cost, class counts, accuracy and file; the unfinished
// game is among them, marked in its turns and never valued, and the
// summary says so. The damaged records are named while the others are read.
TEST_F(HistoryWindowTest, ListsTheGamesNewestFirstAndNamesTheDamagedRecords)
{
    ASSERT_EQ(history->model().rowCount(), 3);
    EXPECT_EQ(history->windowTitle(), QStringLiteral("History of the coached games"));
    const QDateTime dates[] = {unfinished.started, recent.started, recent.started.addDays(-30)};
    const QString files[] = {unfinishedFile, recentFile, olderFile};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cellText(row, HistoryModel::DateColumn), QLocale().toString(dates[row], QLocale::ShortFormat));
        EXPECT_EQ(cellText(row, HistoryModel::FileColumn), QFileInfo(files[row]).fileName());
    }
    EXPECT_EQ(cellText(UnfinishedRow, HistoryModel::TurnsColumn), QStringLiteral("1, unfinished"));
    EXPECT_EQ(cellText(UnfinishedRow, HistoryModel::TotalColumn), QString::number(unfinished.total()));
    for (const int column : {HistoryModel::ParMinusCostColumn, HistoryModel::CostColumn,
                             HistoryModel::PerUnforcedColumn, HistoryModel::AccuracyColumn, HistoryModel::ClassesColumn})
        EXPECT_EQ(cellText(UnfinishedRow, column), QStringLiteral("-"));
    const QString classes = QStringLiteral("%1/%2/%3/%4")
                                .arg(live.classCounts[0])
                                .arg(live.classCounts[1])
                                .arg(live.classCounts[2])
                                .arg(live.classCounts[3]);
    for (const int row : {RecentRow, OlderRow}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cellText(row, HistoryModel::TotalColumn), QString::number(live.finalTotal));
        EXPECT_EQ(cellText(row, HistoryModel::ParMinusCostColumn), valueText(live.parAtStart - live.cost));
        EXPECT_EQ(cellText(row, HistoryModel::TurnsColumn), QStringLiteral("15"));
        EXPECT_EQ(cellText(row, HistoryModel::LuckColumn), coach_view::signedText(live.luck));
        EXPECT_EQ(cellText(row, HistoryModel::CostColumn), valueText(live.cost));
        EXPECT_EQ(cellText(row, HistoryModel::PerUnforcedColumn), valueText(live.cost / live.unforced));
        EXPECT_EQ(cellText(row, HistoryModel::AccuracyColumn), coach_view::accuracyText(live.accuracy));
        EXPECT_EQ(cellText(row, HistoryModel::ClassesColumn), classes);
        EXPECT_EQ(history->model().index(row, HistoryModel::ClassesColumn).data(Qt::AccessibleTextRole).toString(),
                  coach::classCountsText(live.classCounts))
            << "a screen reader hears the classes by name";
    }
    EXPECT_EQ(history->model().headerData(HistoryModel::PerUnforcedColumn, Qt::Horizontal, Qt::AccessibleTextRole),
              QStringLiteral("Cost per unforced decision"));

    const QString summary = labelText(*history, QStringLiteral("Summary"));
    EXPECT_TRUE(summary.startsWith(QStringLiteral("2 games, the newest first."))) << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(QStringLiteral(" 1 unfinished game is listed too, marked in the Turns column.")))
        << summary.toStdString();
    const QLabel* problems = history->findChild<QLabel*>(QStringLiteral("Problems"));
    EXPECT_TRUE(problems->isVisible());
    EXPECT_TRUE(problems->text().startsWith(QStringLiteral("2 records could not be read and were left out:")));
    for (const char* damaged : {"truncated.json", "broken.json"})
        EXPECT_TRUE(problems->text().contains(QDir(recordsDirectory()).filePath(QLatin1String(damaged)) + u':'))
            << damaged << " in " << problems->text().toStdString();
}

// The switch at the foot leaves the unfinished games out, and lists them
// again; the summary says which, and a screen reader hears it.
TEST_F(HistoryWindowTest, LeavesTheUnfinishedGamesOutAtTheSwitch)
{
    QStringList heard;
    platform::setAnnouncementListener([&](QWidget*, const QString& text) { heard << text; });
    QCheckBox* unfinishedToo = listUnfinished();
    ASSERT_NE(unfinishedToo, nullptr);
    EXPECT_TRUE(unfinishedToo->isChecked()) << "the unfinished games are listed at first";
    unfinishedToo->click();
    EXPECT_EQ(history->model().rowCount(), 2);
    EXPECT_EQ(cellText(0, HistoryModel::FileColumn), QFileInfo(recentFile).fileName());
    const QString summary = labelText(*history, QStringLiteral("Summary"));
    EXPECT_TRUE(summary.endsWith(QStringLiteral(" 1 unfinished game is not listed."))) << summary.toStdString();
    EXPECT_EQ(heard, QStringList{summary});
    EXPECT_EQ(history->graph()->points().size(), 2u) << "the graph draws the finished games either way";

    unfinishedToo->click();
    EXPECT_EQ(history->model().rowCount(), 3);
    platform::setAnnouncementListener({});
}

// A double click, Enter or the button opens the review of the game in that
// row, valued again from its record: the same review as the live coach's.
TEST_F(HistoryWindowTest, OpensTheReviewOfAnyGame)
{
    doubleClickRow(OlderRow);
    expectReviewOf(recent.started.addDays(-30));

    history->table()->setFocus();
    history->table()->selectRow(RecentRow);
    QTest::keyClick(history->table(), Qt::Key_Return);
    expectReviewOf(recent.started);

    history->table()->selectRow(OlderRow);
    history->findChild<QPushButton*>(QStringLiteral("OpenReview"))->click();
    expectReviewOf(recent.started.addDays(-30));
}

// The review of an unfinished game says so, in its title and at its top,
// which a screen reader says as it opens, and sums up what the game was
// worth when it stopped; it lists the decisions made.
TEST_F(HistoryWindowTest, OpensTheReviewOfAnUnfinishedGameSayingSo)
{
    doubleClickRow(UnfinishedRow);
    coach_view::ReviewWindow* review = history->review();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->windowTitle().toStdString(),
              "Review of the unfinished game of " + QLocale().toString(unfinished.started, QLocale::ShortFormat).toStdString());
    const QString note = labelText(*review, QStringLiteral("Unfinished"));
    EXPECT_TRUE(note.startsWith(QStringLiteral("Unfinished: the game stopped after 1 of 15 turns, with %1 points fixed.")
                                    .arg(unfinished.total())))
        << note.toStdString();
    EXPECT_EQ(review->accessibleDescription(), note);
    EXPECT_FALSE(review->review().finished);
    ASSERT_EQ(review->review().decisions.size(), 1u);
    const coach::Review& shown = review->review();
    EXPECT_EQ(labelText(*review, QStringLiteral("WorthAtTheStopValue")),
              valueText(shown.parAtStart + shown.luck - shown.cost));
    EXPECT_EQ(review->findChild<QLabel*>(QStringLiteral("FinalTotalValue")), nullptr);
}

// A record spoilt after the history was read is not opened: the window
// says why, and the review open before stays as it was.
TEST_F(HistoryWindowTest, SaysWhyARecordCannotBeOpened)
{
    doubleClickRow(RecentRow);
    ASSERT_NE(history->review(), nullptr);
    QFile::resize(olderFile, 10);
    doubleClickRow(OlderRow);
    const QString problem = labelText(*history, QStringLiteral("Problems"));
    EXPECT_TRUE(problem.startsWith(QStringLiteral("The review cannot be opened: ") + olderFile + u':'))
        << problem.toStdString();
    expectReviewOf(recent.started);
}

// The graph runs from the oldest finished game to the newest: each game's
// total, luck and cost, and the par as a line. Choosing a row marks its
// game on the graph, or none for an unfinished game, and a click on the
// graph chooses the game's row.
TEST_F(HistoryWindowTest, GraphsTheGamesOverTimeInStepWithTheTable)
{
    coach_view::TrendGraph* graph = history->graph();
    ASSERT_EQ(graph->points().size(), 2u);
    for (const coach_view::TrendPoint& point : graph->points()) {
        EXPECT_EQ(point.value, live.finalTotal);
        EXPECT_NEAR(point.cost, live.cost, 1e-9);
        EXPECT_NEAR(point.luck, live.luck, 1e-9);
    }
    EXPECT_EQ(history->table()->currentIndex().row(), UnfinishedRow) << "the newest game is chosen at the start";
    EXPECT_EQ(graph->current(), -1);
    EXPECT_TRUE(graph->accessibleDescription().startsWith(QStringLiteral("Unfinished game, played ")))
        << graph->accessibleDescription().toStdString();
    history->table()->selectRow(OlderRow);
    EXPECT_EQ(graph->current(), 0);
    history->table()->selectRow(RecentRow);
    EXPECT_EQ(graph->current(), 1);
    QTest::mouseClick(graph, Qt::LeftButton, {}, QPoint(graph->stepX(0), 40));
    EXPECT_EQ(history->table()->currentIndex().row(), OlderRow);
    EXPECT_EQ(graph->current(), 0);
}

// Closed with Escape and reopened from the coach's window, the history
// reads the records again.
TEST_F(HistoryWindowTest, ReadsTheRecordsAgainWhenReopened)
{
    QTest::keyClick(history->table(), Qt::Key_Escape);
    ASSERT_FALSE(history->isVisible());
    QFile::remove(olderFile);
    openHistory();
    EXPECT_EQ(history->model().rowCount(), 2);
    EXPECT_EQ(history->graph()->points().size(), 1u);
}

// A screen reader finds the window by its caption, the games as a table
// whose cells read as shown, the graph as a chart describing the game
// chosen, and the button by its text.
TEST_F(HistoryWindowTest, IsReadableThroughAccessibility)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(history);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("History of the coached games"));
    EXPECT_EQ(window->text(QAccessible::Description), labelText(*history, QStringLiteral("Summary")))
        << "a screen reader says the summary as the window opens";

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(history->table());
    EXPECT_EQ(table->role(), QAccessible::Table);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 3);
    EXPECT_EQ(table->tableInterface()->cellAt(RecentRow, HistoryModel::TotalColumn)->text(QAccessible::Name),
              QString::number(live.finalTotal));
    EXPECT_EQ(table->tableInterface()->cellAt(UnfinishedRow, HistoryModel::TurnsColumn)->text(QAccessible::Name),
              QStringLiteral("1, unfinished"));

    history->table()->selectRow(RecentRow);
    const QString description =
        QAccessible::queryAccessibleInterface(history->graph())->text(QAccessible::Description);
    EXPECT_TRUE(description.startsWith(QStringLiteral("Game 2 of 2, played %1: total %2, par %3")
                                           .arg(QLocale().toString(recent.started, QLocale::ShortFormat))
                                           .arg(live.finalTotal)
                                           .arg(valueText(live.parAtStart))))
        << description.toStdString();

    QPushButton* open = history->findChild<QPushButton*>(QStringLiteral("OpenReview"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(open)->text(QAccessible::Name), QStringLiteral("Open the review"));
}

// Left and Right on the graph, which Tab reaches, choose the older and the
// newer game, and the graph tells the game chosen, keeping the focus: a
// screen reader reads it anew.
TEST_F(HistoryWindowTest, StepsThroughTheGamesByKeysOnTheGraph)
{
    QTableView* table = history->table();
    table->selectRow(RecentRow);
    history->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(history));
    history->graph()->setFocus();
    ScreenReaderHears screenReader;
    QTest::keyClick(history->graph(), Qt::Key_Left);
    EXPECT_EQ(table->currentIndex().row(), OlderRow);
    EXPECT_EQ(QApplication::focusWidget(), history->graph());
    EXPECT_FALSE(screenReader.heard(QAccessible::Focus, table))
        << "a screen reader is not told that the focus went to the table";
    EXPECT_TRUE(screenReader.heardRetold(history->graph())) << "a screen reader reads the graph anew";
    EXPECT_TRUE(history->graph()->accessibleDescription().startsWith(QStringLiteral("Game 1 of 2,")))
        << history->graph()->accessibleDescription().toStdString();
    QTest::keyClick(history->graph(), Qt::Key_Right);
    EXPECT_EQ(table->currentIndex().row(), RecentRow);
}

// At 800 pixels wide every column but the file's reads whole, its header
// and every cell as the style lays its text out, and the file's name, cut
// to fit, is whole in its tool tip; nothing reaches past the table.
TEST_F(HistoryWindowTest, ReadsEveryColumnWholeAt800PixelsWide)
{
    const OffscreenScreen screen({1280, 1024});
    history->resize(800, 600);
    QTest::qWait(50);
    ASSERT_EQ(history->width(), 800);
    QTableView* const table = history->table();
    const QHeaderView* const header = table->horizontalHeader();
    const int viewport = table->viewport()->width();
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    for (int column = 0; column < HistoryModel::ColumnCount; ++column) {
        SCOPED_TRACE(column);
        const QString heading = history->model().headerData(column, Qt::Horizontal).toString();
        EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), viewport)
            << heading.toStdString() << " reaches past the table";
        for (int row = 0; row < history->model().rowCount(); ++row) {
            const QModelIndex index = table->model()->index(row, column);
            if (column == HistoryModel::FileColumn) {
                EXPECT_EQ(index.data(Qt::ToolTipRole).toString(),
                          history->model().games()[static_cast<std::size_t>(row)].file);
            } else {
                EXPECT_TRUE(showsWhole(*table, index)) << cellText(row, column).toStdString();
            }
        }
        if (column != HistoryModel::FileColumn) {
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << heading.toStdString();
        }
    }
}

// The records are read in the background: the window shows at once, with
// a bar of the records read that a screen reader reads as a progress bar,
// and the games once they are read; an open window then tells a screen
// reader what it lists.
TEST_F(HistoryWindowTest, ReadsTheRecordsInTheBackgroundShowingHowFarItHasCome)
{
    ASSERT_TRUE(QFile::remove(QDir(recordsDirectory()).filePath(QStringLiteral("history.index"))));
    QStringList heard;
    platform::setAnnouncementListener([&](QWidget*, const QString& text) { heard << text; });
    HistoryWindow reading(recordsDirectory(), *sharedWholeGameTable(), desk->dieFaceSheet());
    reading.show();
    auto* progress = reading.findChild<QProgressBar*>(QStringLiteral("Progress"));
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(reading.isReading());
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(reading.model().rowCount(), 0);
    EXPECT_EQ(reading.accessibleDescription(), QStringLiteral("Reading the recorded games..."));
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(progress);
    EXPECT_EQ(bar->role(), QAccessible::ProgressBar);
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Reading the recorded games"));

    // The five records of the folder, read again without the index.
    std::vector<std::pair<int, int>> shown;
    QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) {
        shown.emplace_back(value, bar->valueInterface()->maximumValue().toInt());
    });
    waitForHistory(reading);
    ASSERT_FALSE(shown.empty()) << "the progress was never shown";
    for (const auto& [value, maximum] : shown) {
        EXPECT_EQ(maximum, 5);
        EXPECT_TRUE(value >= 1 && value <= 5) << value;
    }
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(reading.model().rowCount(), 3);
    const QString summary = labelText(reading, QStringLiteral("Summary"));
    EXPECT_EQ(reading.accessibleDescription(), summary);

    reading.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&reading));
    heard.clear();
    reading.reload();
    waitForHistory(reading);
    EXPECT_EQ(heard, QStringList{summary}) << "read again while open, the summary is said";
    platform::setAnnouncementListener({});
}

// Closing the window stops the reading: nothing of it is shown afterwards.
TEST_F(HistoryWindowTest, StopsReadingWhenClosed)
{
    ASSERT_TRUE(QFile::remove(QDir(recordsDirectory()).filePath(QStringLiteral("history.index"))));
    HistoryWindow reading(recordsDirectory(), *sharedWholeGameTable(), desk->dieFaceSheet());
    reading.show();
    QSignalSpy shown(&reading, &HistoryWindow::historyShown);
    reading.close();
    EXPECT_FALSE(reading.isReading());
    QTest::qWait(200);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(reading.model().rowCount(), 0);

    reading.show();
    reading.reload();
    waitForHistory(reading);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(reading.model().rowCount(), 3) << "a reading started anew shows the games";
}

// The history of a records folder that holds no game, or cannot be read.
using HistoryWithoutGamesTest = RecordedGameTest;

// With nothing recorded the window says where the games will come from,
// and there is nothing to open.
TEST_F(HistoryWithoutGamesTest, ShowsAnEmptyHistory)
{
    coachWindow->setRecordsDirectory(recordsDir.filePath(QStringLiteral("none")));
    coachWindow->findChild<QPushButton*>(QStringLiteral("HistoryButton"))->click();
    HistoryWindow* history = coachWindow->historyWindow();
    ASSERT_NE(history, nullptr);
    waitForHistory(*history);
    EXPECT_EQ(history->model().rowCount(), 0);
    EXPECT_TRUE(history->graph()->points().empty());
    EXPECT_TRUE(labelText(*history, QStringLiteral("Summary")).startsWith(QStringLiteral("No finished game is recorded yet")));
    EXPECT_FALSE(history->findChild<QLabel*>(QStringLiteral("Problems"))->isVisible());
    EXPECT_FALSE(history->findChild<QPushButton*>(QStringLiteral("OpenReview"))->isEnabled());
}

// An index that is a link planted in the folder is neither read nor written
// through: the games are listed from their records, and the window says
// why the index is not used.
TEST_F(HistoryWindowTest, NamesAnIndexLeftUnused)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("precious"));
    {
        QFile precious(target);
        ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
        precious.write("kept");
    }
    const QString index = QDir(recordsDirectory()).filePath(QStringLiteral("history.index"));
    ASSERT_TRUE(QFile::remove(index));
    ASSERT_TRUE(QFile::link(target, index));

    history->reload();
    waitForHistory(*history);
    EXPECT_EQ(history->model().rowCount(), 3);
    const QString problems = labelText(*history, QStringLiteral("Problems"));
    EXPECT_TRUE(problems.endsWith(
        index + QStringLiteral(": left as it is and not used (it is a symbolic link, which is not written through)")))
        << problems.toStdString();
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
}

// A folder of records that cannot be listed is named with why, in place of
// the games, rather than shown as a history with nothing in it.
TEST_F(HistoryWithoutGamesTest, NamesAFolderThatCannotBeListed)
{
    QTemporaryDir root;
    const auto cases = unlistedFoldersIn(root.path());
    for (const auto& unlisted : cases) {
        SCOPED_TRACE(unlisted.reason);
        const scores_test::OrdinaryUser player;
        ASSERT_TRUE(player.active());
        HistoryWindow history(unlisted.folder, *sharedWholeGameTable(), desk->dieFaceSheet());
        history.show();
        waitForHistory(history);
        EXPECT_EQ(history.model().rowCount(), 0);
        EXPECT_EQ(labelText(history, QStringLiteral("Summary")), QStringLiteral("The recorded games cannot be listed."));
        const QLabel* problems = history.findChild<QLabel*>(QStringLiteral("Problems"));
        EXPECT_TRUE(problems->isVisible());
        EXPECT_EQ(problems->text(), QStringLiteral("%1: the folder of records cannot be listed (%2)")
                                        .arg(unlisted.folder, QString::fromUtf8(unlisted.reason)));
        EXPECT_FALSE(history.findChild<QPushButton*>(QStringLiteral("OpenReview"))->isEnabled());
    }
    QFile::setPermissions(cases.front().folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
