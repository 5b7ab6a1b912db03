#include "support/WholeGameTable.h"

#include "core/strategy/Advice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <stop_token>
#include <thread>
#include <vector>

namespace {

using strategy::BoxMask;

struct TurnStateSample
{
    BoxMask fixed{};
    int numberTotal{};
};

// A random turn state with a box open and a total its Number boxes can make.
TurnStateSample randomTurnState(std::mt19937& random)
{
    TurnStateSample state;
    state.fixed = static_cast<BoxMask>(std::uniform_int_distribution<int>{0, strategy::AllBoxes - 1}(random));
    do
        state.numberTotal = std::uniform_int_distribution<int>{0, 105}(random);
    while (!strategy::canReachNumberTotal(state.fixed, state.numberTotal));
    return state;
}

rules::Dice randomDice(std::mt19937& random)
{
    rules::Dice dice;
    for (int& face : dice)
        face = std::uniform_int_distribution<int>{1, 6}(random);
    return dice;
}

// The stored single-precision table gives every advice value within a
// hundredth of a table computed and kept in double precision.
TEST(StateTable, SinglePrecisionAdviceStaysWithinAHundredthOfDouble)
{
    const strategy::StateTable& single = wholeGameTable(strategy::Precision::Single);
    const strategy::StateTable& exact = wholeGameTable(strategy::Precision::Double);
    ASSERT_EQ(single.precision(), strategy::Precision::Single);
    ASSERT_EQ(exact.precision(), strategy::Precision::Double);

    std::mt19937 random(11);
    double largest = 0;
    for (int sample = 0; sample < 500; ++sample) {
        const TurnStateSample state = randomTurnState(random);
        const int velmoTotal = std::uniform_int_distribution<int>{0, 400}(random);
        const strategy::TurnPlan singlePlan(single, state.fixed, state.numberTotal, velmoTotal);
        const strategy::TurnPlan exactPlan(exact, state.fixed, state.numberTotal, velmoTotal);
        const rules::Dice dice = randomDice(random);
        const int rollsLeft = sample % 3;
        const auto singleChoices = singlePlan.choices(dice, rollsLeft);
        const auto exactChoices = exactPlan.choices(dice, rollsLeft);
        ASSERT_EQ(singleChoices.size(), exactChoices.size());

        largest = std::max(largest, std::abs(singlePlan.par() - exactPlan.par()));
        for (const strategy::Choice& choice : singleChoices)
            largest = std::max(largest, std::abs(choice.expectedTotal
                                                 - exactPlan.valueOf(dice, rollsLeft, choice.action)));
    }
    RecordProperty("largestDifference", std::to_string(largest));
    EXPECT_LT(largest, 0.01);
}

// However many threads share the work, every state gets the same value.
TEST(StateTable, ThreadsDoNotChangeAnyValue)
{
    // The last eleven turns, with Number totals at stake: every level but the
    // smallest has states enough for both threads.
    strategy::TableOptions options;
    options.from = strategy::NumberBoxMask & ~(strategy::boxBit(game::sheetIndex({game::NumberSection, 5}))
                                               | strategy::boxBit(game::sheetIndex({game::NumberSection, 6})));
    options.threads = 1;
    const auto alone = strategy::StateTable::compute({}, options);
    options.threads = 2;
    const auto shared = strategy::StateTable::compute({}, options);
    ASSERT_TRUE(alone && shared);

    int compared = 0;
    for (int fixed = options.from; fixed < strategy::AllBoxes; ++fixed) {
        if ((fixed & options.from) != options.from)
            continue;
        for (int total = 0; total <= 105; ++total) {
            const auto mask = static_cast<BoxMask>(fixed);
            if (!strategy::canReachNumberTotal(mask, total))
                continue;
            ASSERT_EQ(alone->pointsToCome(mask, total), shared->pointsToCome(mask, total)) << fixed << " " << total;
            ++compared;
        }
    }
    EXPECT_GT(compared, 10'000);
}

// A window may close while the table is computed: a stop request ends the
// computation without a table.
TEST(StateTable, StopsWithoutATableWhenAsked)
{
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_FALSE(strategy::StateTable::compute(stopped.get_token()));

    std::optional<strategy::StateTable> table;
    std::jthread computing([&](std::stop_token stop) { table = strategy::StateTable::compute(stop); });
    computing.request_stop();
    computing.join();
    EXPECT_FALSE(table);
}

// A finished game is worth its bonus, whatever the Number total, including
// totals beyond the top band's start that share one stored value.
TEST(StateTable, FinishedGameIsWorthItsBonus)
{
    strategy::TableOptions options;
    options.from = strategy::AllBoxes;
    const auto table = strategy::StateTable::compute({}, options);
    ASSERT_TRUE(table);
    for (const int total : {0, 1, 62, 63, 70, 71, 78, 79, 80, 104, 105})
        EXPECT_EQ(table->pointsToCome(strategy::AllBoxes, total), rules::numberBonus(total).total()) << total;
}

struct ReachCase
{
    BoxMask fixed;
    int total;
    bool reachable;
};

// Each fixed Number box holds its face times zero to five dice.
TEST(NumberTotals, AreReachableOnlyFromTheFixedFaces)
{
    using strategy::boxBit;
    const auto numberBox = [](int face) { return game::sheetIndex({game::NumberSection, face}); };
    const BoxMask sixes = boxBit(numberBox(6));
    const BoxMask duesAndFives = boxBit(numberBox(2)) | boxBit(numberBox(5));
    const ReachCase cases[] = {
        {strategy::NoBoxes, 0, true},         {strategy::NoBoxes, 1, false},
        {sixes, 30, true},                    {sixes, 12, true},
        {sixes, 13, false},                   {sixes, 36, false},
        {duesAndFives, 3, false},             {duesAndFives, 7, true},
        {duesAndFives, 34, false},            {duesAndFives, 35, true},
        {strategy::NumberBoxMask, 105, true}, {strategy::NumberBoxMask, 104, true},
        {strategy::NumberBoxMask, 106, false}, {strategy::AllBoxes, -1, false},
    };
    for (const ReachCase& c : cases)
        EXPECT_EQ(strategy::canReachNumberTotal(c.fixed, c.total), c.reachable) << c.fixed << " " << c.total;
}

struct SlotCase
{
    std::array<int, 5> dice;
    std::array<int, 6> kept;  // how many of each face, star first
    std::array<bool, 5> thrown;
};

// A keep maps back to slots one way: the leftmost dice of each kept face stay.
TEST(Advice, KeepsTheLeftmostDiceOfEachKeptFace)
{
    const SlotCase cases[] = {
        {{6, 1, 6, 3, 6}, {0, 0, 0, 0, 0, 2}, {false, true, false, true, true}},
        {{6, 1, 6, 3, 6}, {1, 0, 1, 0, 0, 1}, {false, false, true, false, true}},
        {{2, 2, 2, 2, 2}, {0, 3, 0, 0, 0, 0}, {false, false, false, true, true}},
        {{4, 5, 1, 1, 5}, {0, 0, 0, 0, 0, 0}, {true, true, true, true, true}},
    };
    for (const SlotCase& c : cases) {
        rules::Dice dice;
        std::copy(c.dice.begin(), c.dice.end(), dice.begin());
        rules::FaceCounts kept;
        std::copy(c.kept.begin(), c.kept.end(), kept.begin());
        EXPECT_EQ(strategy::slotsToThrow(dice, kept).items, c.thrown);
    }
}

// A choice's rank is its place in the list, best first; a keep is known by
// the faces it holds, whichever of two equal dice it throws, and a choice
// that is no choice at the position has no rank.
TEST(Advice, RanksAChoiceByItsPlaceAmongTheChoices)
{
    const strategy::Position position{strategy::NoBoxes, 0, 0, rules::Dice{{6, 1, 6, 3, 6}}, 2};
    const std::vector<strategy::Choice> choices = strategy::advise(wholeGameTable(), position);
    for (const std::size_t place : {std::size_t{0}, std::size_t{4}, choices.size() - 1})
        EXPECT_EQ(strategy::rankOf(choices, choices[place]), place + 1);

    // Keeping the sixes of slots 1 and 3 holds the faces that slots 3 and 5 hold.
    strategy::Choice twoSixes;
    twoSixes.action.kind = strategy::ActionKind::Rethrow;
    twoSixes.action.rethrow = rules::OneBased<bool, rules::DiceCount>{{true, true, false, true, false}};
    twoSixes.kept[6] = 2;
    const auto listed = std::ranges::find_if(choices, [](const strategy::Choice& choice) {
        return choice.action.kind == strategy::ActionKind::Rethrow && choice.kept == rules::FaceCounts{{0, 0, 0, 0, 0, 2}};
    });
    ASSERT_NE(listed, choices.end());
    ASSERT_NE(listed->action.rethrow, twoSixes.action.rethrow);
    EXPECT_EQ(strategy::rankOf(choices, twoSixes), static_cast<std::size_t>(listed - choices.begin()) + 1);

    strategy::Choice fiveStars = twoSixes;
    fiveStars.kept = {};
    fiveStars.kept[1] = 5;
    EXPECT_EQ(strategy::rankOf(choices, fiveStars), std::nullopt);
}

// The ways of asking the engine agree: the listed value of a choice is what
// valueOf gives for its action, the best choice is the position's value, and
// the plan's best choice is the first one listed.
TEST(Advice, AnswersAgreeAtSampledPositions)
{
    const strategy::StateTable& table = wholeGameTable();
    std::mt19937 random(5);
    for (int sample = 0; sample < 200; ++sample) {
        const TurnStateSample state = randomTurnState(random);
        const strategy::Position position{state.fixed, state.numberTotal, 50, randomDice(random), sample % 3};
        const strategy::TurnPlan plan(table, position.fixed, position.numberTotal, position.velmoTotal);
        const auto choices = strategy::advise(table, position);
        ASSERT_FALSE(choices.empty());
        EXPECT_EQ(plan.best(position.dice, position.rollsLeft).action, choices.front().action);
        EXPECT_EQ(plan.positionValue(position.dice, position.rollsLeft), choices.front().expectedTotal);
        for (const strategy::Choice& choice : choices) {
            EXPECT_EQ(plan.valueOf(position.dice, position.rollsLeft, choice.action), choice.expectedTotal);
            if (choice.action.kind == strategy::ActionKind::Rethrow) {
                rules::FaceCounts kept;
                for (int slot = 1; slot <= rules::DiceCount; ++slot)
                    if (!choice.action.rethrow[slot])
                        ++kept[position.dice[slot]];
                EXPECT_EQ(kept, choice.kept);
            } else {
                EXPECT_FALSE(strategy::isFixed(position.fixed, choice.action.box));
            }
        }
    }
}

// A plan works wherever the heap puts it, on any thread: a block as large
// as a plan comes from the system 16 bytes past a page's start, which the
// wide-vector version of a solve once took for misaligned.
TEST(Advice, PlansWorkInAnyHeapBlockOnAnyThread)
{
    const strategy::StateTable& table = wholeGameTable();
    const strategy::Position position{strategy::NoBoxes, 0, 0, {{6, 1, 6, 3, 6}}, 2};
    const double expected = strategy::advise(table, position).front().expectedTotal;
    std::vector<std::optional<strategy::TurnPlan>> plans(3);
    std::jthread([&] {
        for (std::optional<strategy::TurnPlan>& plan : plans) {
            plan.emplace(table, position.fixed, position.numberTotal, position.velmoTotal);
            EXPECT_EQ(plan->positionValue(position.dice, position.rollsLeft), expected);
        }
    }).join();
}

} // namespace
