#include "support/WholeGameTable.h"

#include "core/coach/Review.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using coach::Decision;
using game::PlayedRoll;
using strategy::ActionKind;
using strategy::Choice;

constexpr rules::SlotSet AllFive{{true, true, true, true, true}};

// A turn's choices, read off a transcript: every roll but the last is
// followed by throwing again the dice the next roll threw, the last of a
// whole turn by its box, and the last roll of the turn in play waits.
TEST(DecisionsOfATranscript, FollowEachRollWithWhatTheNextDid)
{
    const PlayedRoll sixes{AllFive, {{6, 6, 6, 6, 2}}};
    const PlayedRoll first{AllFive, {{6, 1, 6, 3, 2}}};
    const PlayedRoll second{{{false, true, false, true, true}}, {{6, 6, 6, 6, 2}}};
    const int sixesBox = game::sheetIndex({1, 6});
    const game::Transcript transcript{{{{sixes}, sixesBox, 24}}, {first, second}};

    const std::vector<Decision> decisions = coach::decisionsOf(transcript);
    ASSERT_EQ(decisions.size(), 2u);
    EXPECT_EQ(decisions[0].turn, 1);
    EXPECT_EQ(decisions[0].position.fixed, strategy::NoBoxes);
    EXPECT_EQ(decisions[0].position.rollsLeft, 2);
    EXPECT_EQ(decisions[0].action, (strategy::Action{ActionKind::Fix, {}, sixesBox}));
    EXPECT_EQ(decisions[1].turn, 2);
    EXPECT_EQ(decisions[1].position,
              (strategy::Position{strategy::boxBit(sixesBox), 24, 0, first.faces, 2}));
    EXPECT_EQ(decisions[1].action, (strategy::Action{ActionKind::Rethrow, second.thrown, 0}));
}

// A turn's first decision is as lucky as its roll was against the turn's
// par, a later one against the value of the choice before it; each costs
// what the best choice was worth more.
TEST(ValuedDecisions, WeighTheRollBeforeThemAndTheBestChoice)
{
    const coach::Valuation valuation(wholeGameTable());
    const int sixesBox = game::sheetIndex({1, 6});
    const PlayedRoll first{AllFive, {{6, 1, 6, 3, 2}}};
    const PlayedRoll second{{{false, true, false, true, true}}, {{6, 6, 6, 6, 2}}};
    const game::PlayedTurn sixes{{{AllFive, {{6, 6, 6, 6, 2}}}}, sixesBox, 24};
    const game::Transcript transcript{
        {sixes, {{first, second}, game::sheetIndex({2, rules::ThreeOfAKind}), 26}}, {}};
    const std::vector<Decision> decisions = coach::valuedDecisionsOf(transcript, valuation);
    ASSERT_EQ(decisions.size(), 3u);

    const Decision& keep = decisions[1];
    const std::vector<Choice> firstAdvice = strategy::advise(wholeGameTable(), keep.position);
    EXPECT_EQ(keep.best.expectedTotal, firstAdvice.front().expectedTotal);
    const auto keptSixes = std::ranges::find(firstAdvice, keep.action, &Choice::action);
    ASSERT_NE(keptSixes, firstAdvice.end());
    EXPECT_EQ(keep.chosen.expectedTotal, keptSixes->expectedTotal);

    const Decision& box = decisions[2];
    const std::vector<Choice> secondAdvice = strategy::advise(wholeGameTable(), box.position);
    EXPECT_EQ(box.best.expectedTotal, secondAdvice.front().expectedTotal);
    EXPECT_EQ(box.chosen.score, 26);
    EXPECT_GT(box.cost(), 0) << "four of a kind scored as three";
    // Luck and cost carry the turn's par to the value of what was chosen
    // last, as they carry a game's par to its total.
    EXPECT_NEAR(valuation.parOfTurn(strategy::sheetOf(keep.position)) + keep.luck - keep.cost() + box.luck - box.cost(),
                box.chosen.expectedTotal, 1e-9);
}

// A better bonus is in the race while a band above the raw total can still
// be reached with the open Number boxes, five of a face each.
TEST(BonusRace, IsOnWhileABandAboveCanBeReached)
{
    const auto fixedNumberBoxesBut = [](std::initializer_list<int> openFaces) {
        strategy::BoxMask fixed = strategy::NoBoxes;
        for (int face = 1; face <= rules::NumberBoxCount; ++face)
            if (std::ranges::find(openFaces, face) == openFaces.end())
                fixed |= strategy::boxBit(game::sheetIndex({game::NumberSection, face}));
        return fixed;
    };
    const struct
    {
        const char* what;
        strategy::BoxMask fixed;
        int numberTotal;
        bool inTheRace;
    } cases[] = {
        {"a new game", strategy::NoBoxes, 0, true},
        {"Sixes open, 63 in reach", fixedNumberBoxesBut({6}), 40, true},
        {"Sixes open, 63 out of reach", fixedNumberBoxesBut({6}), 32, false},
        {"63 made, 71 in reach", fixedNumberBoxesBut({2}), 65, true},
        {"79 made", fixedNumberBoxesBut({5}), 80, false},
        {"every Number box fixed", fixedNumberBoxesBut({}), 60, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coach::bonusInRace({c.fixed, c.numberTotal, 0, {{1, 2, 3, 4, 5}}, 2}), c.inTheRace) << c.what;
}

// Each of the four splits of a game's leaks adds up to its cost, and a
// choice's cost goes to the box its turn ended in.
TEST(Leaks, EachSplitAddsUpToTheCost)
{
    const coach::Valuation valuation(wholeGameTable());
    const int sixesBox = game::sheetIndex({1, 6});
    const int chaosBox = game::sheetIndex({2, rules::Chaos});
    const PlayedRoll first{AllFive, {{6, 1, 6, 3, 2}}};
    const PlayedRoll second{{{true, true, true, true, true}}, {{2, 3, 4, 2, 3}}};
    const game::Transcript transcript{{{{first, second}, sixesBox, 0}, {{{AllFive, {{6, 6, 6, 6, 2}}}}, chaosBox, 26}},
                                      {}};
    const coach::Review review = coach::reviewOf(transcript.turns, valuation);
    ASSERT_EQ(review.decisions.size(), 3u);
    ASSERT_GT(review.cost, 1) << "throwing three sixes away and scoring four of them as CHAOS cost something";
    for (const auto& split : coach::splitsOf(review.leaks)) {
        double sum = 0;
        for (const double part : split.parts)
            sum += part;
        EXPECT_NEAR(sum, review.cost, 1e-9) << split.name;
    }
    EXPECT_NEAR(review.leaks.byBox[static_cast<std::size_t>(sixesBox)],
                review.decisions[0].cost() + review.decisions[1].cost(), 1e-9);
    EXPECT_NEAR(review.leaks.byBox[static_cast<std::size_t>(chaosBox)], review.decisions[2].cost(), 1e-9);
    EXPECT_NEAR(review.leaks.byKind[coach::Leaks::Keep], review.decisions[0].cost(), 1e-9);
    EXPECT_NEAR(review.leaks.byRoll[1], review.decisions[1].cost(), 1e-9);
    EXPECT_NEAR(review.leaks.byBonusRace[coach::Leaks::InTheRace], review.cost, 1e-9);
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
