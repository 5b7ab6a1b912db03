/*
 * Checks hand scoring and the Number bonus against fixed figures and against rules that tie the
 * boxes together. Worked rolls go through evaluateHand one at a time, while two sweeps count a
 * code from 0 to 7775 and let rollNumber turn it into dice, so that each ordered roll comes up
 * once. The bonus is tested apart from the dice, by raw totals alone.
 */
#include "support/WorkedRolls.h"

#include "core/rules/Scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace rules;

namespace {

Dice diceOf(std::array<int, 5> faces)
{
    Dice dice;
    std::copy(faces.begin(), faces.end(), dice.begin());
    return dice;
}

class HandEvaluation : public ::testing::TestWithParam<WorkedRoll>
{};

// Every box's potential, for the worked examples and the edge cases of the rules.
TEST_P(HandEvaluation, ScoresEveryBox)
{
    const WorkedRoll& c = GetParam();
    const Potentials potentials = evaluateHand(diceOf(c.dice));
    EXPECT_EQ(potentials.number.items, c.number);
    EXPECT_EQ(potentials.velmo.items, c.velmo);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamplesAndEdges, HandEvaluation, ::testing::ValuesIn(WorkedRolls));

// The two equal blanks must not count as a pair beside the three fours: the fours make 4 + 4 + 4 =
// 12 in their Number box and in two Velmo boxes, and the rest stay at 0.
INSTANTIATE_TEST_SUITE_P(
    BlankSlots, HandEvaluation,
    ::testing::Values(
        // A blank slot counts for no face: the dice shown score alone.
        WorkedRoll{{0, 0, 4, 4, 4}, {0, 0, 0, 12, 0, 0}, {0, 12, 0, 0, 0, 0, 0, 12, 0}},
        WorkedRoll{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}}));

Dice rollNumber(int code)
{
    Dice dice;
    // Reads the code as a number in base 6 with slot 1 as its lowest digit: 0 gives five ones, 8
    // gives 3 2 1 1 1.
    for (int slot = 1; slot <= DiceCount; ++slot, code /= 6)
        dice[slot] = code % 6 + 1;
    return dice;
}

// The highest potential of each box over all 7,776 ordered rolls.
TEST(HandEvaluationOverAllRolls, ReachesTheKnownHighestPotentials)
{
    Potentials highest;
    for (int code = 0; code < 7776; ++code) {
        const Potentials p = evaluateHand(rollNumber(code));
        for (int box = 1; box <= NumberBoxCount; ++box)
            highest.number[box] = std::max(highest.number[box], p.number[box]);
        for (int box = 1; box <= VelmoBoxCount; ++box)
            highest.velmo[box] = std::max(highest.velmo[box], p.velmo[box]);
    }
    EXPECT_EQ(highest.number.items, (std::array<int, 6>{5, 10, 15, 20, 25, 30}));
    EXPECT_EQ(highest.velmo.items, (std::array<int, 9>{72, 72, 60, 35, 87, 92, 73, 72, 105}));
}

// Relations between boxes that must hold for every roll.
TEST(HandEvaluationOverAllRolls, KeepsTheRelationsBetweenHands)
{
    for (int code = 0; code < 7776; ++code) {
        const Dice dice = rollNumber(code);
        const Potentials p = evaluateHand(dice);
        const FaceCounts counts = countFaces(dice);
        SCOPED_TRACE(code);
        int numberSum = 0;
        for (int face = 1; face <= FaceKinds; ++face)
            numberSum += p.number[face];
        int faceSum = 0;
        for (int face : dice)
            faceSum += face;
        // Each die adds its face to one Number box: 2 2 5 5 3 gives 4 + 3 + 10 = 17, the sum of
        // its faces.
        ASSERT_EQ(numberSum, faceSum);
        ASSERT_EQ(p.velmo[Chaos], handValue(dice, counts));
        if (p.velmo[Velmos] > 0) {
            ASSERT_GT(p.velmo[FourOfAKind], 0);
            ASSERT_GT(p.velmo[FullHouse], 0);
            ASSERT_EQ(p.velmo[Flush], 35);
        }
        if (p.velmo[FullHouseSameColor] > 0) {
            ASSERT_EQ(p.velmo[Flush], 35);
        }
    }
}

struct BonusCase
{
    int raw;
    int band1, band2, band3;
};

// Exactly one band pays, and the bands never add up.
TEST(NumberBonus, PaysOneBandByTheRawTotal)
{
    // The totals sit on both sides of each band's edge, 62/63, 70/71 and 78/79, and end at 105,
    // the sum of the highest Number potentials.
    const BonusCase cases[] = {{0, 0, 0, 0},  {62, 0, 0, 0},  {63, 35, 0, 0}, {70, 35, 0, 0},  {71, 0, 55, 0},
                               {75, 0, 55, 0}, {78, 0, 55, 0}, {79, 0, 0, 75}, {105, 0, 0, 75}};
    for (const BonusCase& c : cases) {
        const NumberBonus bonus = numberBonus(c.raw);
        EXPECT_EQ(bonus.bands[0], c.band1) << c.raw;
        EXPECT_EQ(bonus.bands[1], c.band2) << c.raw;
        EXPECT_EQ(bonus.bands[2], c.band3) << c.raw;
        EXPECT_EQ(bonus.total(), c.band1 + c.band2 + c.band3) << c.raw;
    }
}

} // namespace
