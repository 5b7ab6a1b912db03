#include "support/WholeGameTable.h"

#include "core/sim/Random.h"
#include "core/strategy/Advice.h"
#include "core/strategy/Breakdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using strategy::Action;
using strategy::ActionKind;
using strategy::BoxMask;
using strategy::Breakdown;
using strategy::Choice;
using strategy::Position;

constexpr BoxMask boxesNamed(std::initializer_list<const char*> names)
{
    BoxMask fixed = strategy::NoBoxes;
    for (const char* name : names)
        fixed = static_cast<BoxMask>(fixed | strategy::boxBit(*game::boxNamed(name)));
    return fixed;
}

constexpr BoxMask allBut(std::initializer_list<const char*> open)
{
    return static_cast<BoxMask>(strategy::AllBoxes & ~boxesNamed(open));
}

int highestScore(int box)
{
    int highest = 0;
    for (int roll = strategy::Keeps::FirstRoll; roll < strategy::Keeps::Count; ++roll)
        highest = std::max(highest, strategy::Keeps::instance().score(roll, box));
    return highest;
}

Breakdown breakdownOf(const Position& position, const Action& action)
{
    const strategy::TurnBreakdown turn(wholeGameTable(), wholeGameBreakdown(), position.fixed, position.numberTotal);
    return turn.of(position.dice, position.rollsLeft, action);
}

struct PositionCase
{
    const char* what;
    Position position;

    friend void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.what; }
};

// Positions from every stage of a game, with the bonus open, nearly made,
// made and out of reach.
const PositionCase Positions[] = {
    {"a new game's first roll", {strategy::NoBoxes, 0, 0, {{6, 1, 6, 3, 6}}, 2}},
    {"the middle of a game, the bonus at stake",
     {boxesNamed({"Star", "Dues", "Trys", "Straight", "Flush", "Full House", "CHAOS"}), 18, 150, {{4, 4, 5, 6, 4}}, 2}},
    {"the bonus a six away, one roll left",
     {boxesNamed({"Star", "Dues", "Trys", "Fours", "Fives", "Three of A Kind"}), 57, 20, {{6, 2, 3, 6, 1}}, 1}},
    {"the bonus out of reach, no roll left",
     {boxesNamed({"Star", "Dues", "Trys", "Fours", "VELMOS"}), 7, 0, {{5, 5, 6, 2, 3}}, 0}},
    {"the bonus made, a higher band a few sixes away", {allBut({"Sixes", "CHAOS"}), 72, 280, {{6, 6, 1, 2, 6}}, 2}},
    {"the last turn, one roll left", {allBut({"VELMOS"}), 63, 300, {{6, 6, 2, 6, 6}}, 1}},
};

class BreakdownOfEveryChoice : public ::testing::TestWithParam<PositionCase>
{};

// For every choice advise lists, keeps and boxes alike: the score so far,
// the boxes' expected scores and the expected bonus add up to the choice's
// expected total; a box scored now expects exactly its score; no fixed box
// expects anything, no open box more than it can score, and the bonus bands'
// chances are chances.
TEST_P(BreakdownOfEveryChoice, AddsUpToTheAdvisedExpectedTotal)
{
    const Position& position = GetParam().position;
    const std::vector<Choice> choices = strategy::advise(wholeGameTable(), position);
    ASSERT_FALSE(choices.empty());
    const strategy::TurnBreakdown turn(wholeGameTable(), wholeGameBreakdown(), position.fixed, position.numberTotal);
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.action.kind == ActionKind::Fix ? std::string("box ") + game::boxName(choice.action.box)
                                                            : std::string("a keep"));
        const Breakdown breakdown = turn.of(position.dice, position.rollsLeft, choice.action);
        EXPECT_NEAR(position.numberTotal + position.velmoTotal + breakdown.points(), choice.expectedTotal, 0.01);
        for (int box = 0; box < strategy::BoxCount; ++box) {
            if (strategy::isFixed(position.fixed, box)) {
                EXPECT_EQ(breakdown.boxes[box], 0);
            } else {
                EXPECT_TRUE(breakdown.boxes[box] >= 0 && breakdown.boxes[box] <= highestScore(box) + 1e-4)
                    << game::boxName(box) << " expects " << breakdown.boxes[box];
            }
        }
        if (choice.action.kind == ActionKind::Fix) {
            EXPECT_EQ(breakdown.boxes[choice.action.box], choice.score);
        }
        for (const double chance : breakdown.bandChances)
            EXPECT_TRUE(chance >= 0 && chance <= 1 + 1e-6);
        EXPECT_LE(breakdown.bonusChance(), 1 + 1e-6);
    }
}

class BreakdownOfEveryKeep : public ::testing::TestWithParam<PositionCase>
{};

// A keep's breakdown is the mean, over every way the thrown dice can fall,
// of the breakdown of the choice advise ranks first at the next roll: the
// policy within the turn plays as the advice does, ties included.
TEST_P(BreakdownOfEveryKeep, PlaysOnAsTheAdviceDoes)
{
    const Position& position = GetParam().position;
    const strategy::TurnPlan plan(wholeGameTable(), position.fixed, position.numberTotal, position.velmoTotal);
    const strategy::TurnBreakdown turn(wholeGameTable(), wholeGameBreakdown(), position.fixed, position.numberTotal);
    for (const Choice& choice : plan.choices(position.dice, position.rollsLeft)) {
        if (choice.action.kind == ActionKind::Fix)
            continue;
        std::vector<int> thrown;
        for (int slot = 1; slot <= rules::DiceCount; ++slot)
            if (choice.action.rethrow[slot])
                thrown.push_back(slot);
        const int outcomes = static_cast<int>(std::pow(rules::FaceKinds, thrown.size()));
        Breakdown mean;
        for (int outcome = 0; outcome < outcomes; ++outcome) {
            rules::Dice dice = position.dice;
            for (int i = 0, rest = outcome; i < static_cast<int>(thrown.size()); ++i, rest /= rules::FaceKinds)
                dice[thrown[i]] = rest % rules::FaceKinds + 1;
            const Action next = plan.best(dice, position.rollsLeft - 1).action;
            const Breakdown after = turn.of(dice, position.rollsLeft - 1, next);
            for (int box = 0; box < strategy::BoxCount; ++box)
                mean.boxes[box] += after.boxes[box] / outcomes;
            for (int band = 0; band < rules::BonusBandCount; ++band)
                mean.bandChances[band] += after.bandChances[band] / outcomes;
        }
        const Breakdown breakdown = turn.of(position.dice, position.rollsLeft, choice.action);
        for (int box = 0; box < strategy::BoxCount; ++box)
            EXPECT_NEAR(breakdown.boxes[box], mean.boxes[box], 1e-9) << game::boxName(box);
        for (int band = 0; band < rules::BonusBandCount; ++band)
            EXPECT_NEAR(breakdown.bandChances[band], mean.bandChances[band], 1e-9) << "band " << band;
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, BreakdownOfEveryChoice, ::testing::ValuesIn(Positions));

std::vector<PositionCase> positionsWithARollLeft()
{
    std::vector<PositionCase> withARoll;
    std::ranges::copy_if(Positions, std::back_inserter(withARoll),
                         [](const PositionCase& c) { return c.position.rollsLeft > 0; });
    return withARoll;
}

INSTANTIATE_TEST_SUITE_P(Positions, BreakdownOfEveryKeep, ::testing::ValuesIn(positionsWithARollLeft()));

struct BandCase
{
    const char* what;
    BoxMask fixed;
    int numberTotal;
    std::array<double, rules::BonusBandCount> bandChances;
};

// Where no Number box is left, or none can still make the bonus, the bands
// are certain: the edges of each band, and a total no die can lift.
TEST(BreakdownTable, BandsAreCertainWhereTheNumberTotalIsSettled)
{
    const BoxMask numberBoxes = strategy::NumberBoxMask;
    const BandCase cases[] = {
        {"62, the Number boxes fixed", numberBoxes, 62, {0, 0, 0}},
        {"63", numberBoxes, 63, {1, 0, 0}},
        {"70", numberBoxes, 70, {1, 0, 0}},
        {"71", numberBoxes, 71, {0, 1, 0}},
        {"78", numberBoxes, 78, {0, 1, 0}},
        {"79", numberBoxes, 79, {0, 0, 1}},
        {"105", numberBoxes, 105, {0, 0, 1}},
        {"7 with Fives and Sixes open", boxesNamed({"Star", "Dues", "Trys", "Fours"}), 7, {0, 0, 0}},
        {"79 with Star open", allBut({"Star", "CHAOS"}), 79, {0, 0, 1}},
    };
    for (const BandCase& c : cases) {
        const Breakdown breakdown = wholeGameBreakdown().at(c.fixed, c.numberTotal);
        for (int band = 0; band < rules::BonusBandCount; ++band)
            EXPECT_NEAR(breakdown.bandChances[band], c.bandChances[band], 1e-6) << c.what << ", band " << band;
    }
}

// Before a turn's first roll, every turn state's breakdown adds up to the
// table's value of the state.
TEST(BreakdownTable, AddsUpToTheTablesValueOfEveryTurnState)
{
    std::mt19937 random(7);
    double largest = 0;
    for (int sample = 0; sample < 2000; ++sample) {
        const auto fixed = static_cast<BoxMask>(std::uniform_int_distribution<int>{0, strategy::AllBoxes}(random));
        int numberTotal = 0;
        do
            numberTotal = std::uniform_int_distribution<int>{0, 105}(random);
        while (!strategy::canReachNumberTotal(fixed, numberTotal));
        largest = std::max(largest, std::abs(wholeGameBreakdown().at(fixed, numberTotal).points()
                                             - wholeGameTable().pointsToCome(fixed, numberTotal)));
    }
    RecordProperty("largestDifference", std::to_string(largest));
    EXPECT_LT(largest, 0.01);
}

// Only the states from a set of fixed boxes on are broken down, alike.
TEST(BreakdownTable, FromAFixedSetGivesTheSameBreakdowns)
{
    strategy::BreakdownOptions options;
    options.from = allBut({"Fives", "Sixes", "Full House", "Four of A Kind", "CHAOS", "VELMOS"});
    const auto late = strategy::BreakdownTable::compute(wholeGameTable(), {}, options);
    ASSERT_TRUE(late);
    EXPECT_LT(late->memoryBytes(), wholeGameBreakdown().memoryBytes() / 10);
    for (int numberTotal = 0; numberTotal <= 50; numberTotal += 2) {
        if (!strategy::canReachNumberTotal(options.from, numberTotal))
            continue;
        const Breakdown mine = late->at(options.from, numberTotal);
        const Breakdown whole = wholeGameBreakdown().at(options.from, numberTotal);
        EXPECT_EQ(mine.boxes, whole.boxes) << numberTotal;
        EXPECT_EQ(mine.bandChances, whole.bandChances) << numberTotal;
    }
}

// A request to stop ends the computation with nothing.
TEST(BreakdownTable, StopsWhenAsked)
{
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(strategy::BreakdownTable::compute(wholeGameTable(), stop.get_token()));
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
