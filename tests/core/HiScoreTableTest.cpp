#include "support/ScoresTestSupport.h"

#include "core/scores/HiScoreTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using scores::defaultHiScores;
using scores::HiScoreTable;

const QDate Today(2024, 3, 5);

std::vector<int> scoresOf(const HiScoreTable& table)
{
    std::vector<int> result;
    std::transform(table.begin(), table.end(), std::back_inserter(result),
                   [](const scores::HiScoreEntry& entry) { return entry.Score; });
    return result;
}

// The ten default rows, as the board shows them before any file exists.
TEST(HiScoreTable, DefaultsAreTheDesignedRows)
{
    EXPECT_EQ(scoresOf(defaultHiScores()), (std::vector<int>{382, 363, 312, 286, 270, 231, 183, 176, 131, 20}));
    for (const auto& entry : defaultHiScores()) {
        EXPECT_EQ(entry.Date.text(), QStringLiteral("2001/01/01"));
        EXPECT_GT(entry.Name.length(), 0);
        EXPECT_LE(entry.Name.length(), scores::NameCapacity);
    }
}

struct RankCase
{
    const char* label;
    int total;
    int newRank;
    std::vector<int> scoresAfter;
};

void PrintTo(const RankCase& test, std::ostream* out)
{
    *out << test.label;
}

class RankAgainstDefaults : public ::testing::TestWithParam<RankCase>
{};

// A total takes the first row whose score does not exceed it; the rows below
// move down and the last one falls out.
TEST_P(RankAgainstDefaults, TakesTheFirstRowNotAboveIt)
{
    const RankCase& test = GetParam();
    HiScoreTable table = defaultHiScores();
    EXPECT_EQ(scores::RecordScore(table, test.total, Today), test.newRank);
    EXPECT_EQ(scoresOf(table), test.scoresAfter);
}

INSTANTIATE_TEST_SUITE_P(
    HiScoreTable, RankAgainstDefaults,
    ::testing::Values(
        RankCase{"Total300TakesRow3", 300, 3, {382, 363, 312, 300, 286, 270, 231, 183, 176, 131}},
        RankCase{"EqualTotalGoesAbove", 363, 1, {382, 363, 363, 312, 286, 270, 231, 183, 176, 131}},
        RankCase{"TieWithRow9ReplacesIt", 20, 9, {382, 363, 312, 286, 270, 231, 183, 176, 131, 20}},
        RankCase{"BelowAllDoesNotPlace", 19, -1, {382, 363, 312, 286, 270, 231, 183, 176, 131, 20}},
        RankCase{"AboveAllTakesRow0", 500, 0, {500, 382, 363, 312, 286, 270, 231, 183, 176, 131}}),
    scores_test::ByLabel());

// Rows move whole, names and dates with their scores; the new row has an
// empty name and today's date.
TEST(HiScoreTable, RowsMoveWholeAndTheNewRowIsUnnamed)
{
    HiScoreTable table = defaultHiScores();
    const HiScoreTable before = table;
    ASSERT_EQ(scores::RecordScore(table, 300, Today), 3);

    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 3, table.begin()));
    EXPECT_TRUE(std::equal(before.begin() + 3, before.begin() + 9, table.begin() + 4));
    EXPECT_EQ(table[3].Name.text(), QString());
    EXPECT_EQ(table[3].Date.text(), QStringLiteral("2024/03/05"));
}

// The new row keeps the name bytes of the row it pushed down behind its
// empty name, as the game always wrote them.
TEST(HiScoreTable, NewRowKeepsTheLeftOverNameBytes)
{
    HiScoreTable table = defaultHiScores();
    scores::RecordScore(table, 300, Today);
    const auto newRow = scores::encodeEntry(table[3]);
    const auto pushedDown = scores::encodeEntry(table[4]);
    EXPECT_EQ(newRow[4], 0);
    EXPECT_TRUE(std::equal(newRow.begin() + 5, newRow.begin() + 29, pushedDown.begin() + 5));
}

// A file whose rows are out of order keeps its order; a total takes the
// first row whose score it reaches.
TEST(HiScoreTable, RowsOutOfOrderKeepTheirOrder)
{
    HiScoreTable table = defaultHiScores();
    std::reverse(table.begin(), table.end());
    EXPECT_EQ(scores::RecordScore(table, 150, Today), 0);
    EXPECT_EQ(scoresOf(table), (std::vector<int>{150, 20, 131, 176, 183, 231, 270, 286, 312, 363}));
}

// Totals and stored scores compare as signed numbers.
TEST(HiScoreTable, ScoresCompareSigned)
{
    HiScoreTable table{};
    for (auto& entry : table)
        entry.Score = -10;
    EXPECT_EQ(scores::RecordScore(table, -11, Today), -1);
    EXPECT_EQ(scores::RecordScore(table, 0, Today), 0);
}

struct DateCase
{
    QDate date;
    const char* text;
};

void PrintTo(const DateCase& test, std::ostream* out)
{
    *out << test.text;
}

class DateText : public ::testing::TestWithParam<DateCase>
{};

// A date is written year, month and day with leading zeros, "/" between.
TEST_P(DateText, HasTenCharacters)
{
    EXPECT_EQ(scores::hiScoreDate(GetParam().date), QLatin1String(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(HiScoreTable, DateText,
                         ::testing::Values(DateCase{{2024, 3, 5}, "2024/03/05"},
                                           DateCase{{2001, 12, 31}, "2001/12/31"},
                                           DateCase{{987, 1, 1}, "0987/01/01"}));

} // namespace
