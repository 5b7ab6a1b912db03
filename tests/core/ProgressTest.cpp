#include "core/coach/Progress.h"

#include <gtest/gtest.h>

namespace {

using coach::GameSummary;
using coach::progress::Skill;

// A valued game: its par, cost, accuracy and unforced decisions, the whole
// cost leaked after first rolls.
GameSummary game(double par, double cost, double accuracy, int unforced)
{
    coach::ReviewSummary review;
    review.parAtStart = par;
    review.cost = cost;
    review.accuracy = accuracy;
    review.unforced = unforced;
    review.leaks.byRoll[0] = cost;
    GameSummary played;
    played.finished = true;
    played.review = review;
    return played;
}

GameSummary unvalued()
{
    GameSummary played;
    played.finished = true;
    return played;
}

// The cost per unforced decision of games together is their cost over
// their unforced decisions, so that a game of few such decisions weighs no
// more than its decisions; the accuracy and par - cost are means by game,
// and games without measures are left out.
TEST(Progress, GamesTogetherWeighTheirDecisions)
{
    const std::optional<Skill> together =
        coach::progress::skillOf({game(488, 10, 90, 40), game(480, 30, 60, 20), unvalued(), game(470, 0, 100, 0)});
    ASSERT_TRUE(together.has_value());
    EXPECT_DOUBLE_EQ(together->costPerUnforced, 40.0 / 60);
    EXPECT_DOUBLE_EQ(together->accuracy, 75);
    EXPECT_DOUBLE_EQ(together->parMinusCost, (478 + 450) / 2.0);
    EXPECT_FALSE(coach::progress::skillOf({unvalued()}).has_value());
    EXPECT_FALSE(coach::progress::skillOf(unvalued()).has_value());
}

// The rolling measure after each game covers it and the valued games just
// before it, as many as the window holds.
TEST(Progress, RollsOverTheLastGamesOfTheWindow)
{
    const std::vector<GameSummary> oldestFirst = {game(480, 40, 50, 20), unvalued(), game(480, 20, 70, 20),
                                                  game(480, 0, 100, 20)};
    const std::vector<std::optional<Skill>> rolling = coach::progress::rollingSkill(oldestFirst, 2);
    ASSERT_EQ(rolling.size(), oldestFirst.size());
    const double expected[] = {2.0, 2.0, 1.5, 0.5};
    for (std::size_t at = 0; at < rolling.size(); ++at) {
        ASSERT_TRUE(rolling[at].has_value()) << at;
        EXPECT_DOUBLE_EQ(rolling[at]->costPerUnforced, expected[at]) << at;
    }
    EXPECT_DOUBLE_EQ(rolling[3]->accuracy, 85);
    EXPECT_FALSE(coach::progress::rollingSkill({unvalued()}, 10).front().has_value());
}

// The leaks per game are each part's mean over the valued games.
TEST(Progress, LeaksArePerValuedGame)
{
    const coach::Leaks perGame = coach::progress::leaksPerGame({game(480, 12, 50, 20), unvalued(), game(480, 4, 70, 20)});
    EXPECT_DOUBLE_EQ(perGame.byRoll[0], 8);
    EXPECT_DOUBLE_EQ(perGame.byRoll[1], 0);
    EXPECT_EQ(coach::progress::leaksPerGame({}), coach::Leaks{});
}

} // namespace
