// The breakdown against games played on from a position: a check that shares
// nothing with the breakdown but the advice that plays the games.
#include "NamedBoxes.h"
#include "support/WholeGameTable.h"

#include "core/sim/Random.h"
#include "core/strategy/Advice.h"
#include "core/strategy/Breakdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace {

using strategy::Action;
using strategy::ActionKind;
using strategy::BoxMask;
using strategy::Breakdown;
using strategy::Position;

Breakdown breakdownOf(const Position& position, const Action& action)
{
    const strategy::TurnBreakdown turn(wholeGameTable(), wholeGameBreakdown(), position.fixed, position.numberTotal);
    return turn.of(position.dice, position.rollsLeft, action);
}

// The rest of one game, played from a position by the engine's best choices
// with random dice: what each box scored, and the final raw Number total.
struct PlayedGame
{
    std::array<int, strategy::BoxCount> scores{};
    int numberTotal{};
};

PlayedGame playOn(const Position& position, Action action, sim::Random& random)
{
    std::uniform_int_distribution<int> face{1, rules::FaceKinds};
    PlayedGame game;
    struct
    {
        BoxMask fixed;
        int numberTotal;
        int velmoTotal;
    } sheet{position.fixed, position.numberTotal, position.velmoTotal};
    rules::Dice dice = position.dice;
    int rollsLeft = position.rollsLeft;
    std::optional<strategy::TurnPlan> plan;
    plan.emplace(wholeGameTable(), sheet.fixed, sheet.numberTotal, sheet.velmoTotal);
    for (;;) {
        if (action.kind == ActionKind::Fix) {
            // Scored by the rules themselves, not the engine's tables.
            const int score = game::potentialOf(rules::evaluateHand(dice), action.box);
            game.scores[action.box] = score;
            sheet.fixed = static_cast<BoxMask>(sheet.fixed | strategy::boxBit(action.box));
            game::addToSection(action.box, score, sheet.numberTotal, sheet.velmoTotal);
            if (sheet.fixed == strategy::AllBoxes)
                break;
            plan.emplace(wholeGameTable(), sheet.fixed, sheet.numberTotal, sheet.velmoTotal);
            for (int& die : dice)
                die = face(random);
            rollsLeft = rules::RollsPerTurn - 1;
        } else {
            for (int slot = 1; slot <= rules::DiceCount; ++slot)
                if (action.rethrow[slot])
                    dice[slot] = face(random);
            --rollsLeft;
        }
        action = plan->best(dice, rollsLeft).action;
    }
    game.numberTotal = sheet.numberTotal;
    return game;
}

// Sums over played games, for means and their standard errors.
struct Tally
{
    int games{};
    std::array<double, strategy::BoxCount> sums{};
    std::array<double, strategy::BoxCount> squares{};
    std::array<int, rules::BonusBandCount> bands{};

    void add(const PlayedGame& game)
    {
        ++games;
        for (int box = 0; box < strategy::BoxCount; ++box) {
            sums[box] += game.scores[box];
            squares[box] += static_cast<double>(game.scores[box]) * game.scores[box];
        }
        const rules::NumberBonus bonus = rules::numberBonus(game.numberTotal);
        for (int band = 0; band < rules::BonusBandCount; ++band)
            bands[band] += bonus.bands[band] > 0 ? 1 : 0;
    }

    void add(const Tally& other)
    {
        games += other.games;
        for (int box = 0; box < strategy::BoxCount; ++box) {
            sums[box] += other.sums[box];
            squares[box] += other.squares[box];
        }
        for (int band = 0; band < rules::BonusBandCount; ++band)
            bands[band] += other.bands[band];
    }
};

// Plays the games on a few threads, each game from a seed of its own, so
// that the tally is the same on every run.
Tally playGames(const Position& position, const Action& action, int games)
{
    constexpr int Threads = 4;
    std::array<Tally, Threads> tallies{};
    {
        std::vector<std::jthread> running;
        for (int thread = 0; thread < Threads; ++thread)
            running.emplace_back([&, thread] {
                for (int game = thread; game < games; game += Threads) {
                    sim::Random random(static_cast<std::uint64_t>(game) + 1);
                    tallies[thread].add(playOn(position, action, random));
                }
            });
    }
    Tally total;
    for (const Tally& tally : tallies)
        total.add(tally);
    return total;
}

// Four standard errors: a figure off by more is wrong, not unlucky. The floor
// keeps a figure with no spread in the games (a box every game scores alike)
// from asking for more than the table's single precision.
constexpr double StandardErrors = 4;
constexpr double Floor = 1e-3;

void expectWithinTheGames(const Breakdown& breakdown, const Tally& tally)
{
    const double games = tally.games;
    for (int box = 0; box < strategy::BoxCount; ++box) {
        const double mean = tally.sums[box] / games;
        const double variance = std::max(0.0, tally.squares[box] / games - mean * mean) * games / (games - 1);
        EXPECT_NEAR(breakdown.boxes[box], mean, StandardErrors * std::sqrt(variance / games) + Floor)
            << game::boxName(box);
    }
    for (int band = 0; band < rules::BonusBandCount; ++band) {
        const double chance = tally.bands[band] / games;
        EXPECT_NEAR(breakdown.bandChances[band], chance,
                    StandardErrors * std::sqrt(chance * (1 - chance) / games) + Floor)
            << "the band from " << rules::BonusBands[band].low;
    }
}

Action keeping(const Position& position, std::initializer_list<int> faces)
{
    rules::FaceCounts kept;
    for (const int face : faces)
        ++kept[face];
    return {ActionKind::Rethrow, strategy::slotsToThrow(position.dice, kept), 0};
}

struct PlayedCase
{
    const char* what;
    Position position;
    Action action;
};

// The breakdown of a choice is what games played on from it by the engine's
// best choices score, box by box and band by band, within their standard
// errors: exact figures, not another estimate. 40,000 games make the errors
// small enough that a band off by one total or two boxes' figures swapped
// fail. Five turns left with the bonus in a close race, so that every band is
// in play, and a whole game from its first roll.
TEST(BreakdownAgainstPlayedGames, EachFigureLiesWithinTheGamesStandardError)
{
    const Position closeRace{allBut({"Fives", "Sixes", "Full House", "Four of A Kind", "CHAOS"}), 30, 160,
                             {{5, 5, 6, 6, 2}}, 2};
    const Position firstRoll{strategy::NoBoxes, 0, 0, {{6, 1, 6, 3, 6}}, 2};
    const PlayedCase cases[] = {
        {"the close race, its best choice", closeRace, strategy::advise(wholeGameTable(), closeRace).front().action},
        {"the close race, keeping the fives", closeRace, keeping(closeRace, {5, 5})},
        {"the close race, scoring Sixes", closeRace, {ActionKind::Fix, {}, *game::boxNamed("Sixes")}},
        {"a new game, keeping the sixes", firstRoll, keeping(firstRoll, {6, 6, 6})},
    };
    for (const PlayedCase& c : cases) {
        SCOPED_TRACE(c.what);
        expectWithinTheGames(breakdownOf(c.position, c.action), playGames(c.position, c.action, 40'000));
    }
}

} // namespace
