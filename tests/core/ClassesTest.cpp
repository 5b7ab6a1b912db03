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

} // namespace
