#include "StrategyGames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

struct Totals
{
    double sum{};
    double squares{};
};

// The mean of many games played by the engine's own advice is the par it
// computed for a new game, within three standard errors.
TEST(OptimalPlay, AveragesTheParOfANewGame)
{
    constexpr int Games = 100'000;
    constexpr int Threads = 2;
    const strategy::StateTable& table = wholeGameTable();

    std::vector<Totals> totals(Threads);
    {
        std::vector<std::jthread> players;
        for (int player = 0; player < Threads; ++player)
            players.emplace_back([&, player] {
                for (int game = player; game < Games; game += Threads) {
                    const double total = playGame(table, static_cast<std::uint32_t>(game), bestChoice).finalTotal;
                    totals[player].sum += total;
                    totals[player].squares += total * total;
                }
            });
    }
    double sum = 0;
    double squares = 0;
    for (const Totals& part : totals) {
        sum += part.sum;
        squares += part.squares;
    }
    const double mean = sum / Games;
    const double deviation = std::sqrt((squares - Games * mean * mean) / (Games - 1));
    const double standardError = deviation / std::sqrt(Games);
    const double par = table.pointsToCome(strategy::NoBoxes, 0);
    RecordProperty("mean", std::to_string(mean));
    RecordProperty("standardError", std::to_string(standardError));
    RecordProperty("par", std::to_string(par));
    EXPECT_NEAR(mean, par, 3 * standardError) << "standard deviation " << deviation;
}

// A player who sometimes errs: the final total is par at the start plus the
// luck of the dice minus the cost of the choices, and erring costs points.
TEST(GameReview, FinalTotalIsParPlusLuckMinusCost)
{
    const Chooser erring = [](const strategy::TurnPlan& plan, const rules::Dice& dice, int rollsLeft,
                              std::mt19937& random) {
        const std::vector<strategy::Choice> choices = plan.choices(dice, rollsLeft);
        if (std::bernoulli_distribution{0.7}(random))
            return choices.front();
        return choices[std::uniform_int_distribution<std::size_t>{0, choices.size() - 1}(random)];
    };
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const PlayedGame game = playGame(wholeGameTable(), seed, erring);
        EXPECT_NEAR(game.finalTotal, game.parAtStart + game.luck - game.cost, 1e-6) << "seed " << seed;
        EXPECT_GT(game.cost, 0) << "seed " << seed;
    }
}

// Playing the best choice every time costs nothing: the review charges no
// cost where none was lost.
TEST(GameReview, OptimalPlayCostsNothing)
{
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        const PlayedGame game = playGame(wholeGameTable(), seed, bestChoice);
        EXPECT_EQ(game.cost, 0) << "seed " << seed;
        EXPECT_NEAR(game.finalTotal, game.parAtStart + game.luck, 1e-6) << "seed " << seed;
    }
}

} // namespace
