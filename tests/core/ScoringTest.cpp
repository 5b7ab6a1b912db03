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

struct HandCase
{
    std::array<int, 5> dice;
    std::array<int, 6> number;  // Star .. Sixes
    std::array<int, 9> velmo;   // boxes 1 .. 9
};

void PrintTo(const HandCase& c, std::ostream* os)
{
    *os << c.dice[0] << c.dice[1] << c.dice[2] << c.dice[3] << c.dice[4];
}

class HandEvaluation : public ::testing::TestWithParam<HandCase>
{};

// Every box's potential, for the worked examples and the edge cases of the rules.
TEST_P(HandEvaluation, ScoresEveryBox)
{
    const HandCase& c = GetParam();
    const Potentials potentials = evaluateHand(diceOf(c.dice));
    EXPECT_EQ(potentials.number.items, c.number);
    EXPECT_EQ(potentials.velmo.items, c.velmo);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamplesAndEdges, HandEvaluation,
    ::testing::Values(
        // Two stars multiply the pips by four.
        HandCase{{1, 1, 6, 6, 6}, {2, 0, 0, 0, 0, 18}, {72, 72, 0, 35, 87, 92, 0, 72, 0}},
        // The starred straight scores 30 times the multiplier.
        HandCase{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}, {0, 0, 60, 0, 0, 0, 0, 28, 0}},
        HandCase{{2, 3, 4, 5, 6}, {0, 2, 3, 4, 5, 6}, {0, 0, 30, 0, 0, 0, 0, 20, 0}},
        // Five different faces holding both the star and the 6 are no straight.
        HandCase{{1, 3, 4, 5, 6}, {1, 0, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0, 0, 36, 0}},
        HandCase{{1, 2, 4, 5, 6}, {1, 2, 0, 4, 5, 6}, {0, 0, 0, 0, 0, 0, 0, 34, 0}},
        // Five stars: no pips, so n is 0 and only the fixed amounts remain.
        HandCase{{1, 1, 1, 1, 1}, {5, 0, 0, 0, 0, 0}, {0, 0, 0, 35, 15, 20, 25, 0, 75}},
        HandCase{{4, 4, 4, 4, 4}, {0, 0, 0, 20, 0, 0}, {20, 20, 0, 35, 35, 40, 45, 20, 95}},
        HandCase{{6, 6, 6, 6, 6}, {0, 0, 0, 0, 0, 30}, {30, 30, 0, 35, 45, 50, 55, 30, 105}},
        // Four of a face and a single of its partner: a flush, not a full house.
        HandCase{{1, 6, 6, 6, 6}, {1, 0, 0, 0, 0, 24}, {48, 48, 0, 35, 0, 0, 73, 48, 0}},
        HandCase{{2, 2, 2, 2, 5}, {0, 8, 0, 0, 5, 0}, {13, 13, 0, 35, 0, 0, 38, 13, 0}},
        HandCase{{2, 2, 5, 5, 5}, {0, 4, 0, 0, 15, 0}, {19, 19, 0, 35, 34, 39, 0, 19, 0}},
        // Two pairs of different colours are no same-colour pair.
        HandCase{{2, 2, 3, 3, 4}, {0, 4, 6, 4, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 14, 0}},
        HandCase{{2, 2, 5, 5, 3}, {0, 4, 3, 0, 10, 0}, {17, 0, 0, 0, 0, 0, 0, 17, 0}},
        HandCase{{1, 1, 1, 2, 3}, {3, 2, 3, 0, 0, 0}, {0, 30, 0, 0, 0, 0, 0, 30, 0}},
        // Three stars and a pair of 6s: the stars count as a face of their own.
        HandCase{{1, 1, 1, 6, 6}, {3, 0, 0, 0, 0, 12}, {72, 72, 0, 35, 87, 92, 0, 72, 0}},
        // A full house of two colours is no same-colour full house.
        HandCase{{3, 3, 3, 2, 2}, {0, 4, 9, 0, 0, 0}, {0, 13, 0, 0, 28, 0, 0, 13, 0}},
        // Dice order does not matter.
        HandCase{{6, 1, 6, 1, 6}, {2, 0, 0, 0, 0, 18}, {72, 72, 0, 35, 87, 92, 0, 72, 0}},
        // A blank slot counts for no face: the dice shown score alone.
        HandCase{{0, 0, 4, 4, 4}, {0, 0, 0, 12, 0, 0}, {0, 12, 0, 0, 0, 0, 0, 12, 0}},
        HandCase{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}}));

Dice rollNumber(int code)
{
    Dice dice;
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
