#include "StrategyGames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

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
