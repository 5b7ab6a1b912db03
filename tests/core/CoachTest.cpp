#include "SeededGame.h"
#include "support/WholeGameTable.h"

#include "core/coach/GameCoach.h"
#include "core/coach/Review.h"
#include "core/game/Game.h"
#include "core/strategy/GamePosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace {

using coach::Decision;
using coach::GameCoach;
using strategy::Action;
using strategy::ActionKind;
using strategy::Choice;
using seeded::bestOf;
using seeded::Chooser;
using seeded::playUntilTurn;
using seeded::SeededGame;

using seeded::CoachOnAGame;

// A player who sometimes errs: the review's final total is the game's, and
// it is exactly the par at the start plus the luck minus the cost, erring
// costs points, and the costs add up to the review's.
TEST(CoachReview, FinalTotalIsParPlusLuckMinusCost)
{
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SeededGame played(seed);
        GameCoach coach(played.game());
        coach.setTable(wholeGameTable());
        std::mt19937 player(seed + 1000);
        const Chooser erring = [&](const std::vector<Choice>& choices, int) {
            if (std::bernoulli_distribution{0.7}(player))
                return choices.front().action;
            return choices[std::uniform_int_distribution<std::size_t>{0, choices.size() - 1}(player)].action;
        };
        playUntilTurn(played, coach, erring);

        ASSERT_TRUE(coach.review().has_value()) << "seed " << seed;
        const coach::Review& review = *coach.review();
        EXPECT_EQ(review.finalTotal, played.state().GrandTotal) << "seed " << seed;
        EXPECT_NEAR(review.finalTotal, review.parAtStart + review.luck - review.cost, 1e-6) << "seed " << seed;
        EXPECT_DOUBLE_EQ(review.parAtStart, wholeGameTable().pointsToCome(strategy::NoBoxes, 0));
        EXPECT_GT(review.cost, 0) << "seed " << seed;
        EXPECT_NEAR(review.cost, coach.totalCost(), 1e-9);
        EXPECT_EQ(std::ranges::count(coach.decisions(), ActionKind::Fix, [](const Decision& d) { return d.action.kind; }),
                  strategy::BoxCount);
        EXPECT_EQ(coach.par(), review.finalTotal) << "the finished game's worth is its total";
    }
}

// The coach reads the choices off the game's transcript: each is the
// position the player saw after a roll and the action taken there, in the
// order taken, and each is worth what the coach said it was worth when the
// player took it.
TEST_F(CoachOnAGame, EachDecisionIsThePositionSeenAndTheActionTaken)
{
    struct Seen
    {
        strategy::Position position;
        Action action;
        double expectedTotal;
    };
    std::vector<Seen> seen;
    playUntilTurn(played, coach, [&](const std::vector<Choice>& choices, int turn) {
        const Choice& taken = choices[static_cast<std::size_t>(turn) % choices.size()];
        seen.push_back({*coach.position(), taken.action, taken.expectedTotal});
        return taken.action;
    });
    ASSERT_TRUE(coach.review().has_value());

    const std::vector<Decision>& decisions = coach.decisions();
    ASSERT_EQ(decisions.size(), seen.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(decisions[i].position, seen[i].position);
        EXPECT_EQ(decisions[i].action, seen[i].action);
        EXPECT_EQ(decisions[i].chosen.expectedTotal, seen[i].expectedTotal);
        EXPECT_EQ(decisions[i].turn, strategy::turnOf(strategy::sheetOf(seen[i].position)));
    }
}

// Playing the best choice every time costs nothing, and no choice is among
// the costliest.
TEST(CoachReview, OptimalPlayCostsNothing)
{
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        SeededGame played(seed);
        GameCoach coach(played.game());
        coach.setTable(wholeGameTable());
        playUntilTurn(played, coach, bestOf);

        ASSERT_TRUE(coach.review().has_value());
        EXPECT_EQ(coach.review()->cost, 0) << "seed " << seed;
        EXPECT_TRUE(coach.review()->costliest.empty());
        EXPECT_NEAR(coach.review()->finalTotal, coach.review()->parAtStart + coach.review()->luck, 1e-6);
    }
}

// Four turns taken at their worst: the review names the three that lost
// most, costliest first, with what was done, what was best, and the points
// lost as the engine's own advice for those positions gives them.
TEST_F(CoachOnAGame, NamesTheThreeCostliestDecisions)
{
    struct Mistake
    {
        Decision made;
        double lost{};
    };
    std::vector<Mistake> mistakes;
    const Chooser worstOnSomeTurns = [&](const std::vector<Choice>& choices, int turn) {
        const bool errs = (turn == 3 || turn == 6 || turn == 10 || turn == 14) && coach.rollsLeft() == 2;
        if (!errs)
            return choices.front().action;
        const strategy::Position position = *strategy::positionOf(played.state());
        const std::vector<Choice> advice = strategy::advise(table, position);
        mistakes.push_back({{turn, position, advice.back().action, advice.back(), advice.front()},
                            advice.front().expectedTotal - advice.back().expectedTotal});
        return choices.back().action;
    };
    playUntilTurn(played, coach, worstOnSomeTurns);

    ASSERT_EQ(mistakes.size(), 4u);
    std::ranges::stable_sort(mistakes, std::ranges::greater{}, &Mistake::lost);
    ASSERT_TRUE(coach.review().has_value());
    const std::vector<Decision>& costliest = coach.review()->costliest;
    ASSERT_EQ(costliest.size(), 3u);
    for (std::size_t i = 0; i < costliest.size(); ++i) {
        const Decision& expected = mistakes[i].made;
        SCOPED_TRACE(testing::Message() << "costliest " << i + 1 << ", turn " << expected.turn);
        EXPECT_EQ(costliest[i].turn, expected.turn);
        EXPECT_EQ(costliest[i].position.dice, expected.position.dice);
        EXPECT_EQ(costliest[i].position.rollsLeft, 2);
        EXPECT_EQ(costliest[i].action, expected.action);
        EXPECT_EQ(costliest[i].best.action, expected.best.action);
        EXPECT_NEAR(costliest[i].cost(), mistakes[i].lost, 1e-9);
        EXPECT_GT(costliest[i].cost(), 0);
    }
    EXPECT_NEAR(coach.review()->cost, mistakes[0].lost + mistakes[1].lost + mistakes[2].lost + mistakes[3].lost, 1e-9);
}

// Live, through a whole game: after every roll the coach's choices are the
// engine's advice for the position on the game, and its par the best value;
// before a turn's first roll the par is the turn's; the dice marked or the
// box chosen right now are valued as the advice values that choice.
TEST_F(CoachOnAGame, AdvisesAsTheEngineDoesForThePositionInPlay)
{
    EXPECT_DOUBLE_EQ(*coach.par(), table.pointsToCome(strategy::NoBoxes, 0)) << "a new game's par before it starts";
    played.game().Shoot();
    int positions = 0;
    while (played.state().Phase != game::PhaseReady) {
        if (played.state().Phase == game::PhaseRoll1) {
            const strategy::SheetState sheet = strategy::sheetStateOf(played.state());
            EXPECT_DOUBLE_EQ(*coach.par(), strategy::TurnPlan(table, sheet.fixed, sheet.numberTotal, sheet.velmoTotal).par());
            EXPECT_FALSE(coach.rollsLeft().has_value());
            EXPECT_TRUE(coach.choices().empty());
            played.game().Shoot();
            continue;
        }
        ++positions;
        const strategy::Position position = *strategy::positionOf(played.state());
        const std::vector<Choice> advice = strategy::advise(table, position);
        ASSERT_EQ(coach.choices().size(), advice.size());
        for (std::size_t i = 0; i < advice.size(); ++i) {
            EXPECT_EQ(coach.choices()[i].action, advice[i].action);
            EXPECT_EQ(coach.choices()[i].expectedTotal, advice[i].expectedTotal);
        }
        EXPECT_EQ(coach.rollsLeft(), position.rollsLeft);
        EXPECT_EQ(coach.par(), advice.front().expectedTotal);
        EXPECT_FALSE(coach.pendingChoice().has_value()) << "nothing marked or chosen after a roll";

        // Every choice, marked or chosen, is valued as the advice values it.
        for (const Choice& choice : advice) {
            played.mark(choice.action);
            const std::optional<Choice> pending = coach.pendingChoice();
            ASSERT_TRUE(pending.has_value());
            EXPECT_EQ(pending->action.kind, choice.action.kind);
            EXPECT_EQ(pending->expectedTotal, choice.expectedTotal);
            EXPECT_EQ(pending->score, choice.score);
            EXPECT_EQ(pending->kept, choice.kept);
        }
        played.take(advice.front().action);
    }
    EXPECT_GE(positions, strategy::BoxCount);
}

// Each choice's cost is there as soon as it is made: after dice thrown
// again once they have settled, after a fix at once; the running total adds
// them up.
TEST_F(CoachOnAGame, ValuesEachChoiceAsItIsMade)
{
    const auto isKind = [](ActionKind kind) {
        return [kind](const Choice& choice) { return choice.action.kind == kind; };
    };
    played.game().Shoot();
    played.game().Shoot();
    const std::vector<Choice> first = coach.choices();
    const auto worstKeep = std::ranges::find_if(first.rbegin(), first.rend(), isKind(ActionKind::Rethrow));
    ASSERT_NE(worstKeep, first.rend());
    played.take(worstKeep->action);
    ASSERT_EQ(coach.decisions().size(), 1u);
    EXPECT_EQ(coach.decisions()[0].action, worstKeep->action);
    EXPECT_NEAR(coach.decisions()[0].cost(), first.front().expectedTotal - worstKeep->expectedTotal, 1e-9);

    ASSERT_EQ(coach.rollsLeft(), 1);
    const std::vector<Choice> second = coach.choices();
    const auto worstFix = std::ranges::find_if(second.rbegin(), second.rend(), isKind(ActionKind::Fix));
    played.take(worstFix->action);
    ASSERT_EQ(coach.decisions().size(), 2u);
    EXPECT_EQ(coach.decisions()[1].action, worstFix->action);
    EXPECT_EQ(coach.decisions()[1].chosen.score, worstFix->score);
    EXPECT_NEAR(coach.decisions()[1].cost(), second.front().expectedTotal - worstFix->expectedTotal, 1e-9);
    EXPECT_NEAR(coach.totalCost(), coach.decisions()[0].cost() + coach.decisions()[1].cost(), 1e-12);
    EXPECT_GT(coach.totalCost(), 0);
}

// The frames of a roll cost the coach nothing worth telling: it reports no
// change while the dice roll, only once they have settled.
TEST_F(CoachOnAGame, TellsNothingWhileTheDiceRoll)
{
    int changesWhileRolling = 0;
    int changes = 0;
    coach.setOnChange([&] {
        ++changes;
        changesWhileRolling += played.state().Rolling;
    });
    int waits = 0;
    played.duringRoll = [&] { ++waits; };
    played.game().Shoot();
    played.game().Shoot();
    played.take(Action{ActionKind::Rethrow, {{true, false, false, false, false}}});
    EXPECT_EQ(waits, 2 * game::Game::RollFrames * game::Game::WaitsPerFrame);
    EXPECT_EQ(changesWhileRolling, 0);
    EXPECT_GT(changes, 0);
}

// "Shoot" with no die marked throws nothing: no choice was made.
TEST_F(CoachOnAGame, ARollOfNoDiceIsNoDecision)
{
    played.game().Shoot();
    played.game().Shoot();
    const std::vector<Choice> before = coach.choices();
    ASSERT_EQ(played.state().Phase, game::PhaseRoll2);
    played.game().Shoot();
    EXPECT_EQ(played.state().Phase, game::PhaseRoll2);
    EXPECT_TRUE(coach.decisions().empty());
    EXPECT_EQ(coach.choices().size(), before.size());
    EXPECT_EQ(coach.rollsLeft(), 2);
}

// New Game drops the game's choices and starts a new review, also when it
// comes in the middle of a roll, whose dice are then no choice; the next
// game is reviewed whole.
TEST_F(CoachOnAGame, NewGameStartsANewReview)
{
    playUntilTurn(played, coach, [](const std::vector<Choice>& choices, int) { return choices.back().action; }, 4);
    ASSERT_FALSE(coach.decisions().empty());
    played.game().Shoot();
    played.take(Action{ActionKind::Rethrow, {false, true, true, false, false}});
    ASSERT_EQ(coach.rollsLeft(), 1);
    played.game().ToggleMark(1);
    played.duringRoll = [&] {
        played.duringRoll = nullptr;
        played.game().NewGame();
    };
    const std::size_t madeBefore = coach.decisions().size();
    played.game().Shoot();
    EXPECT_GT(madeBefore, 0u);
    EXPECT_TRUE(coach.decisions().empty());
    EXPECT_EQ(coach.totalCost(), 0);
    EXPECT_EQ(coach.scoreSoFar(), 0);
    EXPECT_DOUBLE_EQ(*coach.par(), table.pointsToCome(strategy::NoBoxes, 0));

    playUntilTurn(played, coach, bestOf);
    ASSERT_TRUE(coach.review().has_value());
    EXPECT_EQ(coach.review()->finalTotal, played.state().GrandTotal);
    EXPECT_EQ(coach.review()->cost, 0);
    EXPECT_NEAR(coach.review()->finalTotal, coach.review()->parAtStart + coach.review()->luck, 1e-6);
}

// A table that comes late values every choice made meanwhile exactly as a
// coach that had it from the start: both follow the same game.
TEST_F(CoachOnAGame, ATableThatComesLateValuesTheChoicesMadeMeanwhile)
{
    GameCoach late(played.game());
    EXPECT_FALSE(late.par().has_value());
    const Chooser secondBest = [](const std::vector<Choice>& choices, int turn) {
        return choices[turn % 2 == 0 && choices.size() > 1 ? 1 : 0].action;
    };
    playUntilTurn(played, coach, secondBest, 5);
    EXPECT_TRUE(late.decisions().empty());
    EXPECT_TRUE(late.choices().empty());

    late.setTable(table);
    ASSERT_EQ(late.decisions().size(), coach.decisions().size());
    for (std::size_t i = 0; i < coach.decisions().size(); ++i) {
        EXPECT_EQ(late.decisions()[i].action, coach.decisions()[i].action);
        EXPECT_EQ(late.decisions()[i].cost(), coach.decisions()[i].cost());
        EXPECT_EQ(late.decisions()[i].luck, coach.decisions()[i].luck);
    }
    EXPECT_EQ(late.par(), coach.par());

    playUntilTurn(played, coach, secondBest);
    ASSERT_TRUE(late.review().has_value());
    EXPECT_EQ(late.review()->cost, coach.review()->cost);
    EXPECT_EQ(late.review()->luck, coach.review()->luck);
}

// A coach that comes in the middle of a game reads the whole game off its
// transcript: it values every choice made before it came, and reviews the
// game as one that followed it from the start.
TEST_F(CoachOnAGame, ACoachThatComesLateValuesTheWholeGame)
{
    playUntilTurn(played, coach, bestOf, 3);
    played.game().Shoot();
    GameCoach late(played.game());
    late.setTable(table);
    EXPECT_EQ(late.par(), coach.par());
    EXPECT_EQ(late.choices().size(), coach.choices().size());
    EXPECT_EQ(late.decisions().size(), coach.decisions().size());

    playUntilTurn(played, coach, bestOf);
    ASSERT_TRUE(late.review().has_value());
    ASSERT_TRUE(coach.review().has_value());
    EXPECT_EQ(late.decisions().front().turn, 1);
    EXPECT_EQ(late.review()->decisions.size(), coach.review()->decisions.size());
    EXPECT_EQ(late.review()->luck, coach.review()->luck);
    EXPECT_EQ(late.review()->cost, coach.review()->cost);
}

// When in a game the advice is hidden: what the player does, with the
// switch turned as the script says, and whether that makes the game one
// played with the advice hidden.
struct PracticeCase
{
    const char* what;
    void (*play)(SeededGame& played, GameCoach& coach);
    bool hidden;

    friend void PrintTo(const PracticeCase& c, std::ostream* out) { *out << c.what; }
};

class CoachPractice : public CoachOnAGame, public ::testing::WithParamInterface<PracticeCase>
{};

// A game begun, its first roll thrown and a die marked to throw again.
void markAfterTheFirstRoll(SeededGame& played)
{
    played.game().Shoot();
    played.game().Shoot();
    played.game().ToggleMark(3);
}

// The game is played with the advice hidden once the dice of a roll wait
// for their choice with the advice hidden, whenever the switch was turned;
// hiding it only between rolls, or in a game dropped since, does not count.
// The coach values every choice all the same.
TEST_P(CoachPractice, MarksTheGameOnceRolledDiceWaitWithTheAdviceHidden)
{
    GetParam().play(played, coach);
    EXPECT_EQ(coach.playedWithAdviceHidden(), GetParam().hidden);
    playUntilTurn(played, coach, bestOf);
    ASSERT_TRUE(coach.review().has_value());
    EXPECT_EQ(coach.review()->adviceHidden, GetParam().hidden);
    EXPECT_EQ(coach.review()->decisions.size(), coach::decisionsOf(played.game().transcript()).size())
        << "every choice is valued, hidden or not";
}

INSTANTIATE_TEST_SUITE_P(
    Switches, CoachPractice,
    ::testing::Values(
        PracticeCase{"never hidden", [](SeededGame& played, GameCoach&) { seeded::playTurns(played, 1); }, false},
        PracticeCase{"hidden from the start",
                     [](SeededGame& played, GameCoach& coach) {
                         coach.setAdviceHidden(true);
                         played.game().Shoot();
                         played.game().Shoot();
                         coach.setAdviceHidden(false);
                     },
                     true},
        PracticeCase{"hidden only before a turn's first roll",
                     [](SeededGame& played, GameCoach& coach) {
                         seeded::playTurns(played, 1);
                         coach.setAdviceHidden(true);
                         coach.setAdviceHidden(false);
                         seeded::playTurns(played, 1);
                     },
                     false},
        PracticeCase{"hidden a moment while the dice wait",
                     [](SeededGame& played, GameCoach& coach) {
                         seeded::playTurns(played, 2);
                         played.game().Shoot();
                         coach.setAdviceHidden(true);
                         coach.setAdviceHidden(false);
                     },
                     true},
        PracticeCase{"hidden only while dice roll",
                     [](SeededGame& played, GameCoach& coach) {
                         markAfterTheFirstRoll(played);
                         int waits = 0;
                         played.duringRoll = [&] {
                             if (++waits <= 2)
                                 coach.setAdviceHidden(waits == 1);
                         };
                         played.game().Shoot();
                         played.duringRoll = nullptr;
                         ASSERT_EQ(played.state().Phase, game::PhaseRoll3);
                     },
                     false},
        PracticeCase{"hidden while dice roll, until they settle",
                     [](SeededGame& played, GameCoach& coach) {
                         markAfterTheFirstRoll(played);
                         played.duringRoll = [&] { coach.setAdviceHidden(true); };
                         played.game().Shoot();
                         played.duringRoll = nullptr;
                         coach.setAdviceHidden(false);
                     },
                     true},
        PracticeCase{"hidden in a game dropped since",
                     [](SeededGame& played, GameCoach& coach) {
                         coach.setAdviceHidden(true);
                         seeded::playTurns(played, 2);
                         coach.setAdviceHidden(false);
                         played.game().NewGame();
                     },
                     false}));

// What "Shoot" would do is priced against the best choice: nothing after
// a roll with nothing marked, the keep marked, the box chosen.
TEST_F(CoachOnAGame, PricesWhatShootWouldDo)
{
    played.game().Shoot();
    played.game().Shoot();
    EXPECT_FALSE(coach.pendingCost().has_value());
    for (const Choice& choice : coach.choices()) {
        played.mark(choice.action);
        ASSERT_TRUE(coach.pendingCost().has_value());
        EXPECT_DOUBLE_EQ(*coach.pendingCost(), coach.choices().front().expectedTotal - choice.expectedTotal);
    }
}

} // namespace

