/*
 * Checks that valuing one action alone agrees with the full list of advice for the same position.
 * Each case supplies a position; the test takes its advice from the shared table, then values
 * every advised action again and compares the results field by field.
 */
#include "support/WholeGameTable.h"

#include "core/coach/Valuation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using coach::Valuation;
using strategy::ActionKind;
using strategy::Choice;
using strategy::Position;

// Sets one bit per box at its sheet index, so order and repeats do not matter and an empty list
// gives NoBoxes.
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
    // front() needs an element, so an empty list must end the test here.
    ASSERT_FALSE(advice.empty());
    // Relies on the advice listing its best choice first.
    EXPECT_EQ(valuation.positionValue(position), advice.front().expectedTotal);
    for (const Choice& choice : advice) {
        const Choice valued = valuation.valueOf(position, choice.action);
        EXPECT_EQ(valued.action, choice.action);
        // Compared exactly, without a tolerance: both routes must arrive at the same number.
        EXPECT_EQ(valued.expectedTotal, choice.expectedTotal);
        EXPECT_EQ(valued.score, choice.score);
        EXPECT_EQ(valued.kept, choice.kept);
    }
}

// In the second case, 45 is three of each face from 1 to 5: 3 + 6 + 9 + 12 + 15.
INSTANTIATE_TEST_SUITE_P(
    Positions, ValuationOfAPosition,
    ::testing::Values(
        PositionCase{"a new game's first roll", {strategy::NoBoxes, 0, 0, {{6, 1, 6, 3, 6}}, 2}},
        PositionCase{"near the bonus, one roll left",
                     {fixedBoxes({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}), 45, 0, {{6, 6, 1, 2, 3}}, 1}},
        PositionCase{"a late sheet, no roll left",
                     {fixedBoxes({{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 4}}), 70, 35, {{1, 1, 1, 4, 4}}, 0}}));

} // namespace
