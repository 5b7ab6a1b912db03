/*
 * Adds up the reviews of games into measures of skill and into average leaks. The skill measures
 * run through one set of sums that games can be added to and taken from again, which lets the
 * rolling measure move along without summing each window anew. Games without a review or without
 * unforced decisions stay out of the skill measures, while the leaks take in every game with a
 * review.
 */
#include "core/coach/Progress.h"

namespace coach::progress {

namespace {

// The sums the measures of several games are made of.
struct Sums
{
    double cost{};
    int unforced{};
    double accuracy{};
    double parMinusCost{};
    int games{};

    // The sign is 1 to take a review in and -1 to take the same review out again.
    void add(const ReviewSummary& review, int sign)
    {
        cost += sign * review.cost;
        unforced += sign * review.unforced;
        accuracy += sign * review.accuracy;
        parMinusCost += sign * (review.parAtStart - review.cost);
        games += sign;
    }

    std::optional<Skill> skill() const
    {
        if (unforced <= 0 || games <= 0)
            return std::nullopt;
        // The cost is pooled, not averaged by game: costs of 10 over 10 unforced decisions and 30
        // over 20 give 40 / 30 = 1.33, not the 1.25 that is the mean of 1.0 and 1.5.
        return Skill{cost / unforced, accuracy / games, parMinusCost / games};
    }
};

// The pointer leads into the game itself, so it holds only while that game stays in place.
const ReviewSummary* measured(const GameSummary& game)
{
    return game.review && game.review->unforced > 0 ? &*game.review : nullptr;
}

} // namespace

std::optional<Skill> skillOf(const GameSummary& game)
{
    return skillOf(std::vector<GameSummary>{game});
}

std::optional<Skill> skillOf(const std::vector<GameSummary>& games)
{
    Sums sums;
    for (const GameSummary& game : games)
        if (const ReviewSummary* review = measured(game))
            sums.add(*review, 1);
    return sums.skill();
}

std::vector<std::optional<Skill>> rollingSkill(const std::vector<GameSummary>& oldestFirst, std::size_t window)
{
    std::vector<std::optional<Skill>> rolling;
    rolling.reserve(oldestFirst.size());
    std::vector<const ReviewSummary*> inWindow;
    std::size_t first = 0;
    Sums sums;
    for (const GameSummary& game : oldestFirst) {
        if (const ReviewSummary* review = measured(game)) {
            inWindow.push_back(review);
            sums.add(*review, 1);
            // One removal is enough, as each step adds at most one review. With a window of 2, the
            // third review makes 3 - 0 > 2, so the review at 0 leaves and first becomes 1.
            if (inWindow.size() - first > window)
                sums.add(*inWindow[first++], -1);
        }
        // Pushed for unmeasured games too, repeating the figure before them, so the result lines
        // up with the games by index.
        rolling.push_back(sums.skill());
    }
    return rolling;
}

Leaks leaksPerGame(const std::vector<GameSummary>& games)
{
    Leaks perGame;
    int valued = 0;
    for (const GameSummary& game : games) {
        if (!game.review)
            continue;
        ++valued;
        const auto from = splitsOf(game.review->leaks);
        // The spans point into perGame, so adding to their parts fills perGame itself.
        const auto into = splitsOf(perGame);
        for (std::size_t split = 0; split < into.size(); ++split)
            for (std::size_t part = 0; part < into[split].parts.size(); ++part)
                into[split].parts[part] += from[split].parts[part];
    }
    for (const auto& split : splitsOf(perGame))
        for (double& part : split.parts)
            part /= std::max(valued, 1);
    return perGame;
}

} // namespace coach::progress
