#include "support/WholeGameTable.h"

#include "core/coach/Valuation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using coach::Decision;
using coach::Valuation;
using strategy::ActionKind;
using strategy::Choice;
using strategy::Position;

constexpr strategy::BoxMask fixedBoxes(std::initializer_list<game::BoxRef> boxes)
{
    strategy::BoxMask fixed = strategy::NoBoxes;
    for (const game::BoxRef box : boxes)
        fixed = static_cast<strategy::BoxMask>(fixed | strategy::boxBit(game::sheetIndex(box)));
    return fixed;
}

struct PositionCase
{
    const char* what;
    Position position;

    friend void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.what; }
};

class ValuationOfAPosition : public ::testing::TestWithParam<PositionCase>
{};

// Any action at a position, valued alone, is worth what the engine's advice
// for the position says it is worth, with what it fixes or keeps; and the
// position is worth its best choice.
TEST_P(ValuationOfAPosition, ValuesEachActionAsTheAdviceDoes)
{
    const Position& position = GetParam().position;
    const Valuation valuation(wholeGameTable());
    const std::vector<Choice> advice = strategy::advise(wholeGameTable(), position);
    ASSERT_FALSE(advice.empty());
    EXPECT_EQ(valuation.positionValue(position), advice.front().expectedTotal);
    for (const Choice& choice : advice) {
        const Choice valued = valuation.valueOf(position, choice.action);
        EXPECT_EQ(valued.action, choice.action);
        EXPECT_EQ(valued.expectedTotal, choice.expectedTotal);
        EXPECT_EQ(valued.score, choice.score);
        EXPECT_EQ(valued.kept, choice.kept);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ValuationOfAPosition,
    ::testing::Values(
        PositionCase{"a new game's first roll", {strategy::NoBoxes, 0, 0, {{6, 1, 6, 3, 6}}, 2}},
        PositionCase{"near the bonus, one roll left",
                     {fixedBoxes({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}), 45, 0, {{6, 6, 1, 2, 3}}, 1}},
        PositionCase{"a late sheet, no roll left",
                     {fixedBoxes({{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 4}}), 70, 35, {{1, 1, 1, 4, 4}}, 0}}));

// A turn's first decision is as lucky as its roll was against the turn's
// par, a later one against the value of the choice before it; each costs
// what the best choice was worth more.
TEST(ValuationOfADecision, WeighsTheRollBeforeItAndTheBestChoice)
{
    const Valuation valuation(wholeGameTable());
    const strategy::SheetState sheet{fixedBoxes({{1, 6}}), 24, 0};
    Decision first{2, {sheet.fixed, sheet.numberTotal, sheet.velmoTotal, {{6, 1, 6, 3, 2}}, 2}, {}};
    first.action = {ActionKind::Rethrow, {{false, true, false, true, true}}, 0};
    valuation.value(first, nullptr);
    const std::vector<Choice> firstAdvice = strategy::advise(wholeGameTable(), first.position);
    EXPECT_EQ(first.best.expectedTotal, firstAdvice.front().expectedTotal);
    const auto keptSixes = std::ranges::find(firstAdvice, first.action, &Choice::action);
    ASSERT_NE(keptSixes, firstAdvice.end());
    EXPECT_EQ(first.chosen.expectedTotal, keptSixes->expectedTotal);

    Decision second{2, first.position, {ActionKind::Fix, {}, game::sheetIndex({2, rules::ThreeOfAKind})}};
    second.position.dice = {{6, 6, 6, 6, 2}};
    second.position.rollsLeft = 1;
    valuation.value(second, &first);
    const std::vector<Choice> secondAdvice = strategy::advise(wholeGameTable(), second.position);
    EXPECT_EQ(second.best.expectedTotal, secondAdvice.front().expectedTotal);
    EXPECT_EQ(second.chosen.score, 26);
    EXPECT_GT(second.cost(), 0) << "four of a kind scored as three";
    // Luck and cost carry the turn's par to the value of what was chosen
    // last, as they carry a game's par to its total.
    EXPECT_NEAR(valuation.parOfTurn(sheet) + first.luck - first.cost() + second.luck - second.cost(),
                second.chosen.expectedTotal, 1e-9);
}

// A decision of a hand-made review: what it lost, and how lucky its roll was.
Decision decision(int turn, double cost, double luck)
{
    Decision made;
    made.turn = turn;
    made.best.expectedTotal = 500;
    made.chosen.expectedTotal = 500 - cost;
    made.luck = luck;
    return made;
}

// The review adds up the luck and the costs and names the three choices
// that lost most, costliest first, the earlier of two equal losses first.
TEST(Review, SumsTheGameAndNamesTheCostliestChoices)
{
    const std::vector<Decision> decisions = {decision(1, 0, 2.5), decision(2, 2, -1), decision(3, 5, 0.5),
                                             decision(4, 2, 0),   decision(5, 1, -3), decision(6, 5, 1)};
    const coach::Review review = coach::reviewOf(decisions, 480, 488);
    EXPECT_EQ(review.finalTotal, 480);
    EXPECT_EQ(review.parAtStart, 488);
    EXPECT_DOUBLE_EQ(review.luck, 0);
    EXPECT_DOUBLE_EQ(review.cost, 15);
    ASSERT_EQ(review.costliest.size(), coach::Review::CostliestCount);
    EXPECT_EQ(review.costliest[0].turn, 3);
    EXPECT_EQ(review.costliest[1].turn, 6);
    EXPECT_EQ(review.costliest[2].turn, 2);
}

// Only choices that lost anything are named.
TEST(Review, NamesNoChoiceThatLostNothing)
{
    const coach::Review review = coach::reviewOf({decision(1, 0, 1), decision(2, 0, -1)}, 490, 488);
    EXPECT_TRUE(review.costliest.empty());
    EXPECT_EQ(review.cost, 0);
}

} // namespace
