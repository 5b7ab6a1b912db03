#include "ui/coach/CoachTexts.h"
#include "ui/coach/HistoryModel.h"
#include "ui/coach/HistoryWindow.h"
#include "ui/coach/ReviewWindow.h"
#include "ui/coach/TrendGraph.h"

#include "RecordedGames.h"
#include "ScreenReaderHears.h"
#include "support/FileInTheWay.h"
#include "support/ScoresTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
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
    }

    QString cellText(int row, int column) const
    {
        return history->model().index(row, column).data().toString();
    }

    void doubleClickRow(int row) const
    {
        QTableView* table = history->table();
        const QRect cell = table->visualRect(history->model().index(row, HistoryModel::TotalColumn));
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

    coach::Review live;
    coach::GameRecord recent;
    QString recentFile;
    QString olderFile;
    HistoryWindow* history{};
};

// The table lists the finished games newest first, each with its date,
// total, par, luck, cost, class counts, accuracy and file; the summary
// says the unfinished game is left out, and the damaged records are named
// while the others are read.
TEST_F(HistoryWindowTest, ListsTheFinishedGamesNewestFirstAndNamesTheDamagedRecords)
{
    ASSERT_EQ(history->model().rowCount(), 2);
    EXPECT_EQ(history->windowTitle(), QStringLiteral("History of the coached games"));
    const QDateTime dates[] = {recent.started, recent.started.addDays(-30)};
    const QString files[] = {recentFile, olderFile};
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cellText(row, HistoryModel::DateColumn), QLocale().toString(dates[row], QLocale::ShortFormat));
        EXPECT_EQ(cellText(row, HistoryModel::TotalColumn), QString::number(live.finalTotal));
        EXPECT_EQ(cellText(row, HistoryModel::ParColumn), valueText(live.parAtStart));
        EXPECT_EQ(cellText(row, HistoryModel::LuckColumn), coach_view::signedText(live.luck));
        EXPECT_EQ(cellText(row, HistoryModel::CostColumn), valueText(live.cost));
        for (std::size_t c = 0; c < coach::DecisionClassCount; ++c)
            EXPECT_EQ(cellText(row, HistoryModel::FirstClassColumn + static_cast<int>(c)),
                      QString::number(live.classCounts[c]));
        EXPECT_EQ(cellText(row, HistoryModel::AccuracyColumn), coach_view::accuracyText(live.accuracy));
        EXPECT_EQ(cellText(row, HistoryModel::FileColumn), QFileInfo(files[row]).fileName());
    }
    EXPECT_EQ(history->model().headerData(HistoryModel::FirstClassColumn + 1, Qt::Horizontal).toString(),
              QStringLiteral("Inaccuracies"));

    const QString summary = labelText(*history, QStringLiteral("Summary"));
    EXPECT_TRUE(summary.startsWith(QStringLiteral("2 games, the newest first."))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("1 unfinished game is not listed."))) << summary.toStdString();
    const QLabel* problems = history->findChild<QLabel*>(QStringLiteral("Problems"));
    EXPECT_TRUE(problems->isVisible());
    EXPECT_TRUE(problems->text().startsWith(QStringLiteral("2 records could not be read and were left out:")));
    for (const char* damaged : {"truncated.json", "broken.json"})
        EXPECT_TRUE(problems->text().contains(QDir(recordsDirectory()).filePath(QLatin1String(damaged)) + u':'))
            << damaged << " in " << problems->text().toStdString();
}

// A double click, Enter or the button opens the review of the game in that
// row, valued again from its record: the same review as the live coach's.
TEST_F(HistoryWindowTest, OpensTheReviewOfAnyGame)
{
    doubleClickRow(1);
    expectReviewOf(recent.started.addDays(-30));

    history->table()->setFocus();
    history->table()->selectRow(0);
    QTest::keyClick(history->table(), Qt::Key_Return);
    expectReviewOf(recent.started);

    history->table()->selectRow(1);
    history->findChild<QPushButton*>(QStringLiteral("OpenReview"))->click();
    expectReviewOf(recent.started.addDays(-30));
}

// A record spoilt after the history was read is not opened: the window
// says why, and the review open before stays as it was.
TEST_F(HistoryWindowTest, SaysWhyARecordCannotBeOpened)
{
    doubleClickRow(0);
    ASSERT_NE(history->review(), nullptr);
    QFile::resize(olderFile, 10);
    doubleClickRow(1);
    const QString problem = labelText(*history, QStringLiteral("Problems"));
    EXPECT_TRUE(problem.startsWith(QStringLiteral("The review cannot be opened: ") + olderFile + u':'))
        << problem.toStdString();
    expectReviewOf(recent.started);
}

// The graph runs from the oldest game to the newest: each game's total,
// luck and cost, and the par as a line. Choosing a row marks its game on
// the graph, and a click on the graph chooses the game's row.
TEST_F(HistoryWindowTest, GraphsTheGamesOverTimeInStepWithTheTable)
{
    coach_view::TrendGraph* graph = history->graph();
    ASSERT_EQ(graph->points().size(), 2u);
    for (const coach_view::TrendPoint& point : graph->points()) {
        EXPECT_EQ(point.value, live.finalTotal);
        EXPECT_NEAR(point.cost, live.cost, 1e-9);
        EXPECT_NEAR(point.luck, live.luck, 1e-9);
    }
    EXPECT_EQ(graph->current(), 1) << "the newest game, chosen at the start, is the last step";
    history->table()->selectRow(1);
    EXPECT_EQ(graph->current(), 0);
    QTest::mouseClick(graph, Qt::LeftButton, {}, QPoint(graph->stepX(1), 40));
    EXPECT_EQ(history->table()->currentIndex().row(), 0);
    EXPECT_EQ(graph->current(), 1);
}

// Closed with Escape and reopened from the coach's window, the history
// reads the records again.
TEST_F(HistoryWindowTest, ReadsTheRecordsAgainWhenReopened)
{
    QTest::keyClick(history->table(), Qt::Key_Escape);
    ASSERT_FALSE(history->isVisible());
    QFile::remove(olderFile);
    openHistory();
    EXPECT_EQ(history->model().rowCount(), 1);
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
    EXPECT_EQ(table->tableInterface()->rowCount(), 2);
    EXPECT_EQ(table->tableInterface()->cellAt(0, HistoryModel::TotalColumn)->text(QAccessible::Name),
              QString::number(live.finalTotal));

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
    ASSERT_EQ(table->currentIndex().row(), 0) << "the newest game is chosen first";
    history->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(history));
    history->graph()->setFocus();
    ScreenReaderHears screenReader;
    QTest::keyClick(history->graph(), Qt::Key_Left);
    EXPECT_EQ(table->currentIndex().row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), history->graph());
    EXPECT_FALSE(screenReader.heard(QAccessible::Focus, table))
        << "a screen reader is not told that the focus went to the table";
    EXPECT_TRUE(screenReader.heardRetold(history->graph())) << "a screen reader reads the graph anew";
    EXPECT_TRUE(history->graph()->accessibleDescription().startsWith(QStringLiteral("Game 1 of 2,")))
        << history->graph()->accessibleDescription().toStdString();
    QTest::keyClick(history->graph(), Qt::Key_Right);
    EXPECT_EQ(table->currentIndex().row(), 0);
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
    EXPECT_EQ(history->model().rowCount(), 2);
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
