#include "core/coach/Classes.h"
#include "core/coach/Decision.h"

#include <gtest/gtest.h>

namespace {

using coach::DecisionClass;

// The classes by cost, at their edges, and the accuracy they weigh.
TEST(DecisionClasses, ClassAndAccuracyFollowTheCost)
{
    const struct
    {
        double cost;
        DecisionClass expected;
    } cases[] = {
        {0.0, DecisionClass::Exact},       {0.009, DecisionClass::Exact},     {0.01, DecisionClass::Inaccuracy},
        {1.99, DecisionClass::Inaccuracy}, {2.0, DecisionClass::Mistake},     {9.99, DecisionClass::Mistake},
        {10.0, DecisionClass::Blunder},    {105.0, DecisionClass::Blunder},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coach::classOf(c.cost), c.expected) << c.cost;

    const auto decisionCosting = [](double cost) {
        coach::Decision decision;
        decision.best.expectedTotal = 300;
        decision.runnerUpTotal = 299;
        decision.chosen.expectedTotal = 300 - cost;
        return decision;
    };
    EXPECT_EQ(coach::accuracyOf({}), 100);
    EXPECT_EQ(coach::accuracyOf({decisionCosting(0), decisionCosting(0)}), 100);
    // Half for a cost of the least mistake, a quarter for twice that.
    EXPECT_NEAR(coach::accuracyOf({decisionCosting(0), decisionCosting(2)}), 75, 1e-9);
    EXPECT_NEAR(coach::accuracyOf({decisionCosting(4)}), 25, 1e-9);
    EXPECT_LT(coach::accuracyOf({decisionCosting(60)}), 0.001);
}

// A decision whose two best choices tie is forced: played right it counts
// in no measure of skill, which would otherwise reward the play that meets
// more of them; played wrong it counts, so that no loss hides there.
TEST(DecisionClasses, AccuracyLeavesOutForcedDecisionsPlayedRight)
{
    const auto decision = [](double runnerUpBehind, double cost) {
        coach::Decision made;
        made.best.expectedTotal = 300;
        made.runnerUpTotal = 300 - runnerUpBehind;
        made.chosen.expectedTotal = 300 - cost;
        return made;
    };
    const struct
    {
        double runnerUpBehind;
        double cost;
        bool unforced;
    } cases[] = {
        {0.0, 0.0, false}, {0.009, 0.0, false}, {0.02, 0.0, true}, {0.0, 0.02, true}, {0.0, 12.0, true}, {3.0, 3.0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coach::isUnforced(decision(c.runnerUpBehind, c.cost)), c.unforced) << c.runnerUpBehind << " " << c.cost;

    // Two forced decisions played right and one unforced that cost 2.
    EXPECT_NEAR(coach::accuracyOf({decision(0, 0), decision(0, 0), decision(1, 2)}), 50, 1e-9);
    EXPECT_EQ(coach::accuracyOf({decision(0, 0)}), 100);
    EXPECT_NEAR(coach::accuracyOf({decision(0, 0), decision(0, 4)}), 25, 1e-9);
}

} // namespace
