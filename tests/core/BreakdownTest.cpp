#include "NamedBoxes.h"
#include "support/WholeGameTable.h"

#include "core/strategy/Advice.h"
#include "core/strategy/Breakdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using strategy::Action;
using strategy::ActionKind;
using strategy::BoxMask;
using strategy::Breakdown;
using strategy::Choice;
using strategy::Position;

int highestScore(int box)
{
    int highest = 0;
    for (int roll = strategy::Keeps::FirstRoll; roll < strategy::Keeps::Count; ++roll)
        highest = std::max(highest, strategy::Keeps::instance().score(roll, box));
    return highest;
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

} // namespace
