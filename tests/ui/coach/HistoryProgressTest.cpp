#include "ui/coach/CoachTexts.h"
#include "ui/coach/HistoryModel.h"
#include "ui/coach/HistoryWindow.h"
#include "ui/coach/ReviewWindow.h"
#include "ui/coach/TrendGraph.h"

#include "RecordedGames.h"
#include "ui/platform/Announce.h"

#include "core/coach/Progress.h"
#include "core/coach/SkillLevels.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

namespace {

using coach::GameSummary;
using coach_view::HistoryModel;
using coach_view::valueText;

constexpr int Games = 60;

// Sixty records of the scripted game, a day apart, each with a review of a
// cost of its own: the player gets better game after game, but for every
// seventh game, which goes badly. The whole cost leaked after first rolls.
class HistoryProgressTest : public RecordedGameTest
{
public:
    void SetUp() override
    {
        RecordedGameTest::SetUp();
        playScriptedGame();
        const coach::GameRecord played = lastRecord();
        ASSERT_TRUE(played.summary.has_value());
        QFile::remove(recorder->file());
        const int count = gameCount();
        for (int game = 0; game < count; ++game) {
            coach::GameRecord record = played;
            record.started = played.started.addDays(game - count);
            record.ended = record.started.addSecs(600);
            coach::ReviewSummary& review = *record.summary;
            review.cost = game % 7 == 3 ? 80.0 : 120.0 - 2.0 * game;
            review.luck = record.total() - review.parAtStart + review.cost;
            review.accuracy = 40.0 + game;
            review.leaks = {};
            review.leaks.byRoll[0] = review.leaks.byKind[coach::Leaks::Keep] = review.leaks.byBox[4] =
                review.leaks.byBonusRace[coach::Leaks::InTheRace] = review.cost;
            coach::writeRecord(coach::newRecordFile(recordsDirectory(), record.started), record);
        }
        coachWindow->findChild<QPushButton*>(QStringLiteral("HistoryButton"))->click();
        history = coachWindow->historyWindow();
        ASSERT_NE(history, nullptr);
        waitForHistory(*history);
        ASSERT_EQ(history->model().rowCount(), count);
    }

    virtual int gameCount() const { return Games; }

    // The games as the history read them, newest first.
    const std::vector<GameSummary>& games() const { return history->model().games(); }

    std::vector<GameSummary> latest(std::size_t count) const
    {
        return {games().begin(), games().begin() + static_cast<std::ptrdiff_t>(count)};
    }

    QString cell(const char* table, int row, int column) const
    {
        const QTableWidgetItem* item =
            history->findChild<QTableWidget*>(QLatin1String(table))->item(row, column);
        return item ? item->text() : QStringLiteral("(none)");
    }

    QString summary() const { return labelText(*history, QStringLiteral("Summary")); }

    coach_view::HistoryWindow* history{};
};

// Over the last 10 and 50 games and all of them: par - cost, the cost per
// unforced decision over their decisions, the accuracy and the level they
// make; the summary names the level of the last 50.
TEST_F(HistoryProgressTest, MeasuresSkillOverTheLastGamesAndAll)
{
    const std::vector<GameSummary> spans[] = {latest(10), latest(50), games()};
    const char* headings[] = {"Last 10", "Last 50", "All 60"};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const std::optional<coach::progress::Skill> skill = coach::progress::skillOf(spans[row]);
        ASSERT_TRUE(skill.has_value());
        EXPECT_EQ(cell("Skill", row, 0), QLatin1String(headings[row]));
        EXPECT_EQ(cell("Skill", row, 1), valueText(skill->parMinusCost));
        EXPECT_EQ(cell("Skill", row, 2), valueText(skill->costPerUnforced));
        EXPECT_EQ(cell("Skill", row, 3), coach_view::accuracyText(skill->accuracy));
        EXPECT_EQ(cell("Skill", row, 4), QLatin1String(coach::skillLevelOf(skill->costPerUnforced).name));
    }
    EXPECT_NE(cell("Skill", 0, 1), cell("Skill", 2, 1)) << "the recent games are better than the whole";
    const double lastFifty = coach::progress::skillOf(latest(50))->costPerUnforced;
    EXPECT_TRUE(summary().contains(QStringLiteral(" Level over the last 50 games: %1.")
                                       .arg(QLatin1String(coach::skillLevelOf(lastFifty).name))))
        << summary().toStdString();
}

// A span that holds every game has no row of its own: it would only repeat
// the row of all of them. The leaks name the games they are of.
struct SpanRows
{
    int games;
    std::vector<const char*> headings;
    const char* allGames;

    friend void PrintTo(const SpanRows& rows, std::ostream* out) { *out << rows.games << " games"; }
};

class FewerGamesThanASpanTest : public HistoryProgressTest, public testing::WithParamInterface<SpanRows>
{
public:
    int gameCount() const override { return GetParam().games; }
};

TEST_P(FewerGamesThanASpanTest, ListsOnlyTheSpansShorterThanTheGames)
{
    const auto* skill = history->findChild<QTableWidget*>(QStringLiteral("Skill"));
    const std::vector<const char*>& headings = GetParam().headings;
    ASSERT_EQ(skill->rowCount(), static_cast<int>(headings.size()));
    for (int row = 0; row < skill->rowCount(); ++row)
        EXPECT_EQ(cell("Skill", row, 0), QLatin1String(headings[static_cast<std::size_t>(row)])) << row;
    const std::optional<coach::progress::Skill> all = coach::progress::skillOf(games());
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(cell("Skill", skill->rowCount() - 1, 1), valueText(all->parMinusCost));
    EXPECT_EQ(history->findChild<QTableWidget*>(QStringLiteral("Leaks"))->horizontalHeaderItem(0)->text(),
              QStringLiteral("Per game, of %1").arg(QLatin1String(GetParam().allGames)));
}

INSTANTIATE_TEST_SUITE_P(Spans, FewerGamesThanASpanTest,
                         testing::Values(SpanRows{1, {"All 1"}, "the one game"},
                                         SpanRows{4, {"All 4"}, "all 4 games"},
                                         SpanRows{10, {"All 10"}, "all 10 games"},
                                         SpanRows{11, {"Last 10", "All 11"}, "all 11 games"},
                                         SpanRows{50, {"Last 10", "All 50"}, "all 50 games"}));

// The graph draws the latest 50 games with the rolling mean of their par -
// cost over 10 games through them, and the leaks are of the same games; the
// player widens it to all of them.
TEST_F(HistoryProgressTest, DrawsTheLatestGamesAndWidensToAll)
{
    const auto expectDrawn = [&](std::size_t drawn, const QString& leaksHeading) {
        SCOPED_TRACE(drawn);
        const std::vector<coach_view::TrendPoint>& points = history->graph()->points();
        ASSERT_EQ(points.size(), drawn);
        const std::vector<GameSummary> oldestFirst(games().rbegin(), games().rend());
        const auto rolling = coach::progress::rollingSkill(oldestFirst, 10);
        for (std::size_t step = 0; step < drawn; ++step) {
            const std::size_t game = Games - drawn + step;
            EXPECT_EQ(points[step].value, oldestFirst[game].finalTotal);
            ASSERT_TRUE(points[step].trend.has_value());
            EXPECT_DOUBLE_EQ(*points[step].trend, rolling[game]->parMinusCost) << step;
        }
        const auto* leaks = history->findChild<QTableWidget*>(QStringLiteral("Leaks"));
        EXPECT_EQ(leaks->horizontalHeaderItem(0)->text(), leaksHeading);
        const coach::Leaks perGame = coach::progress::leaksPerGame(latest(drawn));
        EXPECT_EQ(cell("Leaks", 0, 1), coach::leakPartsText(perGame, coach::LeakSplit::ByRoll));
        EXPECT_EQ(cell("Leaks", 3, 1), coach::costliestBoxesText(perGame, coach::Review::CostliestCount));
    };
    expectDrawn(50, QStringLiteral("Per game, of the last 50 games"));
    // A game the graph does not draw is no step of it, and said so.
    history->table()->selectRow(Games - 1);
    EXPECT_EQ(history->graph()->current(), -1);
    EXPECT_TRUE(history->graph()->accessibleDescription().startsWith(QStringLiteral("Game played ")))
        << history->graph()->accessibleDescription().toStdString();
    auto* span = history->findChild<QComboBox*>(QStringLiteral("GraphSpan"));
    ASSERT_NE(span, nullptr);
    span->setCurrentIndex(span->count() - 1);
    expectDrawn(Games, QStringLiteral("Per game, of all 60 games"));

    // The newest game is the graph's last step, and chosen from the graph
    // it is the table's row.
    emit history->graph()->stepChosen(Games - 1);
    EXPECT_EQ(history->table()->currentIndex().row(), 0);
}

// A click on a heading sorts the table by its column, the lowest first,
// and a second the highest first; the summary tells the order, a screen
// reader hears it, and a row opens its own game's review.
TEST_F(HistoryProgressTest, SortsByAColumnAtAClickOnItsHeading)
{
    QStringList heard;
    platform::setAnnouncementListener([&](QWidget*, const QString& text) { heard << text; });
    QTableView* const table = history->table();
    QHeaderView* const header = table->horizontalHeader();
    const auto clickHeading = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                 header->height() / 2));
    };
    const auto perUnforced = [&](int viewRow) {
        return table->model()->index(viewRow, HistoryModel::PerUnforcedColumn).data(HistoryModel::SortRole).toDouble();
    };

    clickHeading(HistoryModel::PerUnforcedColumn);
    for (int row = 1; row < Games; ++row)
        ASSERT_LE(perUnforced(row - 1), perUnforced(row)) << row;
    EXPECT_TRUE(summary().contains(QStringLiteral(" Sorted by cost per unforced decision, the lowest first.")))
        << summary().toStdString();
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_EQ(heard.last(), summary());

    // The top row's review is the cheapest game's, wherever it lies in the model.
    const auto cheapest = std::ranges::min_element(
        games(), {}, [](const GameSummary& game) { return game.review->cost / game.review->unforced; });
    ASSERT_NE(cheapest, games().begin()) << "the cheapest game is not the newest, so that sorting tells";
    table->setCurrentIndex(table->model()->index(0, 0));
    history->findChild<QPushButton*>(QStringLiteral("OpenReview"))->click();
    ASSERT_NE(history->review(), nullptr);
    EXPECT_TRUE(history->review()->windowTitle().endsWith(QLocale().toString(cheapest->started, QLocale::ShortFormat)))
        << history->review()->windowTitle().toStdString();

    clickHeading(HistoryModel::PerUnforcedColumn);
    for (int row = 1; row < Games; ++row)
        ASSERT_GE(perUnforced(row - 1), perUnforced(row)) << row;
    EXPECT_TRUE(summary().contains(QStringLiteral("the highest first."))) << summary().toStdString();
    platform::setAnnouncementListener({});
}

} // namespace
