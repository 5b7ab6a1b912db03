// The engine against a brute force that shares nothing with it but the
// scoring rules: it works on the 7,776 ordered rolls and throws every subset
// of the five slots again, where the engine works on multisets and keeps.
#include "core/rules/Scoring.h"
#include "core/strategy/Advice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

using strategy::BoxMask;

// Each ordered roll has a code from 0 to 7775 and the same chance, so a plain mean over the codes
// is an expected value.
constexpr int OrderedRolls = 6 * 6 * 6 * 6 * 6;
// Bit 0 stands for slot 1, so the sets run from 0, nothing thrown, to 31, all five slots.
constexpr int SlotSets = 1 << rules::DiceCount;
constexpr double Tolerance = 1e-9;

int power6(int exponent)
{
    int result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 6;
    return result;
}

// The slot is a digit in base 6, slot 1 the lowest: code 8 is 2 + 1 * 6, so slot 1 shows 3, slot 2
// shows 2 and the others 1.
int faceIn(int code, int slot)
{
    return code / power6(slot - 1) % 6 + 1;
}

int withFace(int code, int slot, int face)
{
    // Only the one digit moves: putting a 5 in slot 1 of code 8 gives 8 + (5 - 3) * 1 = 10, and
    // slot 2 still shows 2.
    return code + (face - faceIn(code, slot)) * power6(slot - 1);
}

rules::Dice diceOf(int code)
{
    rules::Dice dice;
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        dice[slot] = faceIn(code, slot);
    return dice;
}

// The score of a box for an ordered roll: boxes 0..5 are "Star".."Sixes",
// 6..14 the Velmo boxes in sheet order.
int scoreOf(int code, int box)
{
    // Filled on the first call and kept, since the turns below ask for the same scores again and
    // again.
    static const std::vector<rules::Potentials> potentials = [] {
        std::vector<rules::Potentials> all;
        for (int roll = 0; roll < OrderedRolls; ++roll)
            all.push_back(rules::evaluateHand(diceOf(roll)));
        return all;
    }();
    const rules::Potentials& p = potentials[code];
    return box < rules::NumberBoxCount ? p.number[box + 1] : p.velmo[box - rules::NumberBoxCount + 1];
}

using RollValues = std::vector<double>;

// For every set of slots, the expected value after throwing those slots
// again: one slot at a time, each averaged over its six faces.
std::vector<RollValues> afterThrowing(const RollValues& values)
{
    std::vector<RollValues> result(SlotSets);
    result[0] = values;
    for (int slots = 1; slots < SlotSets; ++slots) {
        // Splits the set into its lowest slot and the rest: set 6 (slots 2 and 3) takes slot 2 and
        // builds on set 4 (slot 3). The rest is always a smaller number, so its values are already
        // there when the sets are taken in rising order.
        const int slot = std::countr_zero(static_cast<unsigned>(slots)) + 1;
        const RollValues& others = result[slots & (slots - 1)];
        RollValues& thrown = result[slots];
        thrown.resize(OrderedRolls);
        for (int code = 0; code < OrderedRolls; ++code) {
            double sum = 0;
            for (int face = 1; face <= 6; ++face)
                sum += others[withFace(code, slot, face)];
            thrown[code] = sum / 6;
        }
    }
    return result;
}

// The best of fixing now (slot set 0) and throwing any slots again.
RollValues bestOf(const std::vector<RollValues>& thrown)
{
    // The maximum starts from 0, so this holds only for values that are not negative.
    RollValues best(OrderedRolls);
    for (int code = 0; code < OrderedRolls; ++code)
        for (const RollValues& values : thrown)
            best[code] = std::max(best[code], values[code]);
    return best;
}

// One turn with a few open boxes, in points still to come (box scores and
// the bonus on the final raw Number total).
class BruteForceTurn
{
public:
    // Works backwards through the turn: first the value when a box must be fixed, then with one
    // roll left, then with two, and last the mean over the first roll. At least one box must be
    // open, or the -1 below would pass for a value.
    BruteForceTurn(std::vector<int> open, int numberTotal)
        : m_open(std::move(open))
        , m_numberTotal(numberTotal)
    {
        // Below any score, so that even a box worth 0 points replaces it.
        RollValues mustFix(OrderedRolls, -1.0);
        for (int code = 0; code < OrderedRolls; ++code)
            for (const int box : m_open)
                mustFix[code] = std::max(mustFix[code], fixValue(code, box));
        m_oneRollLeft = afterThrowing(mustFix);
        m_twoRollsLeft = afterThrowing(bestOf(m_oneRollLeft));
        // Slot set 0 holds the best with one roll left here, not just a fix. That does not lift
        // the maximum too high: throwing the same slots with two rolls left is worth at least as
        // much, as the player may stop after the first.
        const RollValues firstRoll = bestOf(m_twoRollsLeft);
        m_turn = std::accumulate(firstRoll.begin(), firstRoll.end(), 0.0) / OrderedRolls;
    }

    double turnValue() const { return m_turn; }

    // The box must be open, as the erase needs an element to remove. A Number score counts twice
    // over, as points and towards the bonus: with only the sixes open at 51, two sixes give 12,
    // the total becomes 63 and the band pays 35, so the fix is worth 47.
    double fixValue(int code, int box) const
    {
        const int score = scoreOf(code, box);
        std::vector<int> rest = m_open;
        rest.erase(std::find(rest.begin(), rest.end(), box));
        return score + pointsAfter(rest, box < rules::NumberBoxCount ? m_numberTotal + score : m_numberTotal);
    }

    // Takes 1 or 2 rolls left; with none there is nothing to throw, and bestValue does not ask.
    double throwValue(int code, int slots, int rollsLeft) const
    {
        return (rollsLeft == 1 ? m_oneRollLeft : m_twoRollsLeft)[slots][code];
    }

    // Compares the fixes and the 31 real throws directly instead of reading slot set 0, so the
    // choices are weighed just as the engine lists them.
    double bestValue(int code, int rollsLeft) const
    {
        double best = -1;
        for (const int box : m_open)
            best = std::max(best, fixValue(code, box));
        if (rollsLeft > 0)
            for (int slots = 1; slots < SlotSets; ++slots)
                best = std::max(best, throwValue(code, slots, rollsLeft));
        return best;
    }

private:
    // Closes the recursion: each turn fixes one box, so the next has one fewer, until none is open
    // and only the bonus remains. The points already scored are left out, which lets one entry
    // serve all the ways to reach the same boxes and total. The map outlives the turns and is
    // shared by the tests of this process.
    static double pointsAfter(const std::vector<int>& open, int numberTotal)
    {
        if (open.empty())
            return rules::numberBonus(numberTotal).total();
        static std::map<std::pair<std::vector<int>, int>, double> known;
        const auto key = std::make_pair(open, numberTotal);
        if (const auto found = known.find(key); found != known.end())
            return found->second;
        const double value = BruteForceTurn(open, numberTotal).turnValue();
        known.emplace(key, value);
        return value;
    }

    std::vector<int> m_open;
    int m_numberTotal;
    // Both tables are indexed by slot set first, then by roll code.
    std::vector<RollValues> m_oneRollLeft;
    std::vector<RollValues> m_twoRollsLeft;
    double m_turn{};
};

struct SmallPosition
{
    const char* name;
    std::vector<int> open;  // engine box indices
    int numberTotal;
};

void PrintTo(const SmallPosition& position, std::ostream* out)
{
    *out << position.name;
}

BoxMask fixedExcept(const std::vector<int>& open)
{
    BoxMask fixed = strategy::AllBoxes;
    for (const int box : open)
        fixed = static_cast<BoxMask>(fixed & ~strategy::boxBit(box));
    return fixed;
}

// Uses the same bits as the brute force: throwing slots 1 and 3 again gives 1 + 4 = 5.
int slotSetOf(const strategy::Action& action)
{
    int slots = 0;
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        if (action.rethrow[slot])
            slots |= 1 << (slot - 1);
    return slots;
}

// Counts keeps as multisets: of each face none up to all of its dice may stay. For 2 2 5 5 3 that
// is 3 * 3 * 2 = 18, less one for keeping everything, so 17 throws differ although there are 31
// slot sets.
int distinctKeeps(const rules::Dice& dice)
{
    int keeps = 1;
    for (const int count : rules::countFaces(dice))
        keeps *= count + 1;
    return keeps - 1;  // keeping all five throws nothing
}

class SmallPositions : public ::testing::TestWithParam<SmallPosition>
{};

// Par, and every choice the engine lists at sampled rolls, equal the brute
// force; the best choice is the best of all 31 slot sets and the open boxes.
TEST_P(SmallPositions, MatchTheBruteForce)
{
    const SmallPosition& position = GetParam();
    const BoxMask fixed = fixedExcept(position.open);
    strategy::TableOptions options;
    options.from = fixed;
    // The comparisons below allow a difference of only 1e-9, which calls for double precision in
    // the table.
    options.precision = strategy::Precision::Double;
    const auto table = strategy::StateTable::compute({}, options);
    ASSERT_TRUE(table);
    const BruteForceTurn brute(position.open, position.numberTotal);
    const strategy::TurnPlan plan(*table, fixed, position.numberTotal, 0);

    EXPECT_NEAR(table->pointsToCome(fixed, position.numberTotal), brute.turnValue(), Tolerance);
    // The plan counts the Number points already made, the brute force only those to come, so the
    // total is added here and in the comparisons below.
    EXPECT_NEAR(plan.par(), position.numberTotal + brute.turnValue(), Tolerance);

    // Samples 128 of the rolls. As 61 leaves 1 when divided by 6, slot 1 steps through all its
    // faces from one sample to the next.
    for (int code = 0; code < OrderedRolls; code += 61) {
        const rules::Dice dice = diceOf(code);
        for (int rollsLeft = 0; rollsLeft <= 2; ++rollsLeft) {
            SCOPED_TRACE(testing::Message() << "roll " << code << ", rolls left " << rollsLeft);
            const std::vector<strategy::Choice> choices = plan.choices(dice, rollsLeft);
            const int keeps = rollsLeft > 0 ? distinctKeeps(dice) : 0;
            ASSERT_EQ(choices.size(), keeps + position.open.size());
            for (const strategy::Choice& choice : choices) {
                const double expected = choice.action.kind == strategy::ActionKind::Fix
                                          ? brute.fixValue(code, choice.action.box)
                                          : brute.throwValue(code, slotSetOf(choice.action), rollsLeft);
                EXPECT_NEAR(choice.expectedTotal, position.numberTotal + expected, Tolerance);
            }
            // Checking the listed choices alone would not show that a better one was left out;
            // this compares the first with the best over all slot sets, duplicates included.
            EXPECT_NEAR(choices.front().expectedTotal, position.numberTotal + brute.bestValue(code, rollsLeft),
                        Tolerance);
            // The strict comparison lets choices of equal value stand in any order.
            EXPECT_TRUE(std::is_sorted(choices.begin(), choices.end(), [](const auto& a, const auto& b) {
                return a.expectedTotal > b.expectedTotal;
            }));
        }
    }
}

// Boxes by the numbering of scoreOf.
constexpr int numberBox(int face)
{
    return face - 1;
}

// Turns the rules' numbering from 1 into the engine's from 0: the first Velmo box becomes 6, right
// after the six Number boxes.
constexpr int velmoBox(int box)
{
    return rules::NumberBoxCount + box - 1;
}

// The Number boxes start at totals from which the last throw can decide the band: from 75 a single
// four reaches 79 and the top one. A Velmo score leaves the raw total alone, so there the bonus is
// settled beforehand: nothing at 40, 35 at 70, 75 at 90.
INSTANTIATE_TEST_SUITE_P(
    OneOpenBox, SmallPositions,
    ::testing::Values(
        // Three stars reach the first band; more does not pay more.
        SmallPosition{"StarForTheBonus", {numberBox(1)}, 60},
        SmallPosition{"SixesFarFromTheBonus", {numberBox(6)}, 20},
        // Two sixes reach 63, four reach the second band.
        SmallPosition{"SixesForTheBonus", {numberBox(6)}, 51},
        SmallPosition{"FoursForTheTopBand", {numberBox(4)}, 75},
        SmallPosition{"TwoPairSameColor", {velmoBox(rules::TwoPairSameColor)}, 40},
        SmallPosition{"ThreeOfAKind", {velmoBox(rules::ThreeOfAKind)}, 40},
        SmallPosition{"Straight", {velmoBox(rules::Straight)}, 70},
        SmallPosition{"Flush", {velmoBox(rules::Flush)}, 0},
        SmallPosition{"FullHouse", {velmoBox(rules::FullHouse)}, 63},
        SmallPosition{"FullHouseSameColor", {velmoBox(rules::FullHouseSameColor)}, 63},
        SmallPosition{"FourOfAKind", {velmoBox(rules::FourOfAKind)}, 90},
        SmallPosition{"Chaos", {velmoBox(rules::Chaos)}, 79},
        SmallPosition{"Velmos", {velmoBox(rules::Velmos)}, 62}),
    [](const auto& param) { return std::string(param.param.name); });

// Two open boxes bring in the turn after this one, so a fix must also weigh what it leaves open.
// With fives and sixes at 40, one five and three sixes add 23 and just reach 63.
INSTANTIATE_TEST_SUITE_P(
    TwoOpenBoxes, SmallPositions,
    ::testing::Values(
        SmallPosition{"FivesAndSixesForTheBonus", {numberBox(5), numberBox(6)}, 40},
        SmallPosition{"SixesAndVelmos", {numberBox(6), velmoBox(rules::Velmos)}, 50},
        SmallPosition{"StarAndChaos", {numberBox(1), velmoBox(rules::Chaos)}, 61},
        SmallPosition{"StraightAndFlush", {velmoBox(rules::Straight), velmoBox(rules::Flush)}, 70},
        SmallPosition{"FullHouses",
                      {velmoBox(rules::FullHouse), velmoBox(rules::FullHouseSameColor)},
                      30}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
