/*
 * Plays whole games by the engine's advice and keeps a running account of luck and cost. Each turn
 * builds a plan from the boxes fixed and the totals so far, then alternates throws and choices
 * until a box is fixed. The expected total after one choice is the baseline for the next throw, so
 * the differences telescope from the starting par to the final total.
 */
#include "StrategyGames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace {

// The box's score among the potentials, boxes 0..5 being "Star".."Sixes".
int sheetScore(const rules::Potentials& potentials, int box)
{
    // Both arrays count from 1: box 0 reads number[1], and box 6 reads velmo[1].
    return box < rules::NumberBoxCount ? potentials.number[box + 1] : potentials.velmo[box - rules::NumberBoxCount + 1];
}

int throwDie(std::mt19937& random)
{
    return std::uniform_int_distribution<int>{1, rules::FaceKinds}(random);
}

} // namespace

const strategy::StateTable& wholeGameTable(strategy::Precision precision)
{
    static std::mutex computing;
    static std::map<strategy::Precision, strategy::StateTable> tables;
    // Held through the computation, so a second caller waits instead of computing the same table
    // again. Map entries never move, so references returned earlier survive later insertions.
    const std::lock_guard lock(computing);
    auto found = tables.find(precision);
    if (found == tables.end()) {
        strategy::TableOptions options;
        options.precision = precision;
        found = tables.emplace(precision, *strategy::StateTable::compute({}, options)).first;
    }
    return found->second;
}

strategy::Choice bestChoice(const strategy::TurnPlan& plan, const rules::Dice& dice, int rollsLeft, std::mt19937&)
{
    return plan.best(dice, rollsLeft);
}

PlayedGame playGame(const strategy::StateTable& table, std::uint32_t seed, const Chooser& choose)
{
    // The chooser draws from this generator too, so one that uses random numbers changes the later
    // dice of the same seed.
    std::mt19937 random(seed);
    strategy::BoxMask fixed = strategy::NoBoxes;
    int numberTotal = 0;
    int velmoTotal = 0;
    PlayedGame game;
    game.parAtStart = table.pointsToCome(fixed, numberTotal);

    for (int turn = 1; turn <= strategy::BoxCount; ++turn) {
        const strategy::TurnPlan plan(table, fixed, numberTotal, velmoTotal);
        double before = plan.par();
        rules::Dice dice;
        for (int& face : dice)
            face = throwDie(random);
        for (int rollsLeft = 2;; --rollsLeft) {
            const double best = plan.positionValue(dice, rollsLeft);
            // With 200 expected before the throw, 203 at best after it and 201 for the choice
            // taken, luck gains 3, cost gains 2, and the next throw is measured from 201.
            game.luck += best - before;
            const strategy::Choice chosen = choose(plan, dice, rollsLeft, random);
            game.cost += best - chosen.expectedTotal;

            if (chosen.action.kind == strategy::ActionKind::Fix) {
                const int box = chosen.action.box;
                const int score = sheetScore(rules::evaluateHand(dice), box);
                EXPECT_FALSE(strategy::isFixed(fixed, box));
                EXPECT_EQ(chosen.score, score);
                fixed = static_cast<strategy::BoxMask>(fixed | strategy::boxBit(box));
                (box < rules::NumberBoxCount ? numberTotal : velmoTotal) += score;
                break;
            }
            EXPECT_GT(rollsLeft, 0);
            before = chosen.expectedTotal;
            for (int slot = 1; slot <= rules::DiceCount; ++slot)
                if (chosen.action.rethrow[slot])
                    dice[slot] = throwDie(random);
        }
    }
    EXPECT_EQ(fixed, strategy::AllBoxes);
    game.finalTotal = numberTotal + rules::numberBonus(numberTotal).total() + velmoTotal;
    return game;
}
