#include "support/WholeGameTable.h"

#include "core/coach/SkillLevels.h"
#include "core/sim/Invariants.h"
#include "core/sim/Simulation.h"
#include "core/strategy/StateTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using game::BoxChosen;
using game::BoxFixed;
using sim::ActionKind;
using sim::GameView;
using sim::PlayerAction;

constexpr PlayerAction Shoot{ActionKind::Shoot};

// 2 2 5 5 3 after the first roll, nothing chosen, every open box showing
// its potential.
GameView afterFirstRoll()
{
    GameView view;
    view.phase = game::PhaseRoll2;
    view.faces = {2, 2, 5, 5, 3};
    view.boxes[1] = {4, game::BoxOpen};    // Dues
    view.boxes[2] = {3, game::BoxOpen};    // Trys
    view.boxes[4] = {10, game::BoxOpen};   // Fives
    view.boxes[6] = {17, game::BoxOpen};   // Tow Pair Same Color
    view.boxes[13] = {17, game::BoxOpen};  // CHAOS
    return view;
}

struct BrokenCase
{
    const char* what;
    std::function<void(GameView&)> breakIt;
    PlayerAction action;
    const char* message;  // a part of what the checker says
};

void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.what;
}

class BrokenInvariant : public ::testing::TestWithParam<BrokenCase>
{};

// Each invariant, broken on its own in an otherwise sound view, is caught
// and named.
TEST_P(BrokenInvariant, IsCaughtAndNamed)
{
    sim::InvariantChecker checker;
    const GameView sound = afterFirstRoll();
    ASSERT_EQ(checker.check(sound, Shoot), std::nullopt);
    GameView broken = sound;
    GetParam().breakIt(broken);
    const std::optional<std::string> found = checker.check(broken, GetParam().action);
    ASSERT_TRUE(found.has_value());
    EXPECT_NE(found->find(GetParam().message), std::string::npos) << *found;
}

void choose(GameView& view, int index)
{
    view.boxes[index].State = BoxChosen;
    view.totals = sim::expectedTotals(view);
}

INSTANTIATE_TEST_SUITE_P(
    Sim, BrokenInvariant,
    ::testing::Values(
        BrokenCase{"two boxes chosen", [](GameView& v) { choose(v, 1); choose(v, 13); },
                   {ActionKind::ChooseBox, 2, 8}, "2 boxes are chosen"},
        BrokenCase{"a die marked while a box is chosen", [](GameView& v) { choose(v, 1); v.marked[2] = true; },
                   {ActionKind::ChooseBox, 1, 2}, "marked while a box is chosen"},
        BrokenCase{"a potential that the dice do not make", [](GameView& v) { v.boxes[6].Score = 18; }, Shoot,
                   "Tow Pair Same Color shows 18, the dice make it 17"},
        BrokenCase{"a box that the dice score left at 0", [](GameView& v) { v.boxes[4].Score = 0; }, Shoot,
                   "Fives shows 0"},
        BrokenCase{"no face after a roll", [](GameView& v) { v.faces[3] = 0; }, Shoot, "slot 4 shows no face"},
        BrokenCase{"totals that skip the chosen box", [](GameView& v) { v.boxes[4].State = BoxChosen; },
                   {ActionKind::ChooseBox, 1, 5}, "the game total shows 0, the boxes make 10"},
        BrokenCase{"a bonus of the wrong band",
                   [](GameView& v) {
                       choose(v, 4);
                       v.totals.NumberRaw = 64;
                       v.totals.NumberTotal = 64;
                   },
                   {ActionKind::ChooseBox, 1, 5}, "the totals do not add up"},
        BrokenCase{"a phase beyond the last", [](GameView& v) { v.phase = 5; }, Shoot, "the phase is 5"}));

// A fixed box keeps its score to the end of the game; only a cleared sheet
// opens it again.
TEST(Invariants, AFixedBoxKeepsItsScore)
{
    sim::InvariantChecker checker;
    GameView view = afterFirstRoll();
    choose(view, 13);
    ASSERT_EQ(checker.check(view, {ActionKind::ChooseBox, 2, 8}), std::nullopt);
    view.boxes[13].State = BoxFixed;
    view.phase = game::PhaseRoll1;
    ASSERT_EQ(checker.check(view, Shoot), std::nullopt);

    GameView changed = view;
    changed.boxes[13].Score = 20;
    const std::optional<std::string> found = checker.check(changed, Shoot);
    ASSERT_TRUE(found.has_value());
    EXPECT_NE(found->find("CHAOS was fixed at 17 and changed"), std::string::npos) << *found;

    EXPECT_EQ(checker.check(GameView{}, {ActionKind::NewGame}), std::nullopt) << "a cleared sheet";
}

// One action fixes one box at most, so a game is fifteen choices: a sheet
// whose boxes become fixed two at a time is caught.
TEST(Invariants, AnActionFixesOneBoxAtMost)
{
    sim::InvariantChecker checker;
    GameView view = afterFirstRoll();
    choose(view, 13);
    ASSERT_EQ(checker.check(view, {ActionKind::ChooseBox, 2, 8}), std::nullopt);
    view.boxes[13].State = BoxFixed;
    view.boxes[1].State = BoxFixed;
    view.phase = game::PhaseRoll1;
    const std::optional<std::string> found = checker.check(view, Shoot);
    ASSERT_TRUE(found.has_value());
    EXPECT_NE(found->find("2 boxes were fixed by one action"), std::string::npos) << *found;
}

// The same options give the same games, however many threads play them.
TEST(Simulation, IsTheSameForTheSameSeedsOnAnyNumberOfThreads)
{
    for (const sim::PolicyKind policy : {sim::PolicyKind::Random, sim::PolicyKind::Greedy}) {
        sim::SimulationOptions options;
        options.games = 200;
        options.policy = policy;
        options.firstSeed = 7;
        options.threads = 1;
        const sim::SimulationReport alone = sim::simulate(options);
        options.threads = 3;
        const sim::SimulationReport together = sim::simulate(options);
        ASSERT_FALSE(alone.failure.has_value()) << alone.failure->broken;
        EXPECT_EQ(alone.totals, together.totals);
        EXPECT_EQ(alone.actions, together.actions);
        EXPECT_EQ(alone.totals.size(), 200u);
        EXPECT_GT(alone.lowest(), 0);
    }
}

// The storm and the greedy player finish every game, every invariant held.
TEST(Simulation, PoliciesPlayWholeGamesWithEveryInvariantHeld)
{
    for (const sim::PolicyKind policy : {sim::PolicyKind::Random, sim::PolicyKind::Greedy}) {
        sim::SimulationOptions options;
        options.games = 1000;
        options.policy = policy;
        options.threads = 2;
        const sim::SimulationReport report = sim::simulate(options);
        ASSERT_FALSE(report.failure.has_value())
            << "seed " << report.failure->seed << ", " << report.failure->action << ": " << report.failure->broken;
        EXPECT_EQ(report.totals.size(), 1000u);
        // Fifteen fixes at the least: a roll and a choice and a "Shoot" each.
        EXPECT_GE(report.actions, 1000 * 15 * 3);
    }
}

// The greedy player beats the storm, and the optimal player beats both.
TEST(Simulation, BetterPlayScoresMore)
{
    auto meanOf = [&](sim::PolicyKind policy) {
        sim::SimulationOptions options;
        options.games = 2000;
        options.policy = policy;
        options.threads = 2;
        options.table = &wholeGameTable();
        return sim::simulate(options).mean();
    };
    const double storm = meanOf(sim::PolicyKind::Random);
    const double greedy = meanOf(sim::PolicyKind::Greedy);
    const double optimal = meanOf(sim::PolicyKind::Optimal);
    EXPECT_LT(storm, greedy);
    EXPECT_LT(greedy, optimal);
}

// Each simulated player whose figures set the levels' bounds plays at its
// own level, by the mean cost of its unforced decisions.
TEST(Simulation, EachSimulatedPlayerPlaysAtItsLevel)
{
    const struct
    {
        sim::PolicyKind policy;
        const char* level;
    } players[] = {
        {sim::PolicyKind::Optimal, "master"},
        {sim::PolicyKind::Erring, "expert"},
        {sim::PolicyKind::Greedy, "intermediate"},
        {sim::PolicyKind::Random, "random"},
    };
    for (const auto& player : players) {
        sim::SimulationOptions options;
        options.games = 200;
        options.policy = player.policy;
        options.threads = 2;
        options.table = &wholeGameTable();
        options.costs = true;
        const sim::SimulationReport report = sim::simulate(options);
        ASSERT_FALSE(report.failure.has_value());
        double cost = 0;
        int unforced = 0;
        for (const coach::ReviewSummary& review : report.reviews) {
            cost += review.cost;
            unforced += review.unforced;
        }
        ASSERT_GT(unforced, 0);
        EXPECT_STREQ(coach::skillLevelOf(cost / unforced).name, player.level) << cost / unforced;
    }
}

// The optimal player's mean over many games played through the game itself
// is the engine's par of a new game, within three standard errors.
TEST(OptimalPlayThroughTheGame, AveragesTheParOfANewGame)
{
    const std::optional<strategy::StateTable> table = strategy::StateTable::compute();
    ASSERT_TRUE(table.has_value());
    sim::SimulationOptions options;
    options.games = 100'000;
    options.policy = sim::PolicyKind::Optimal;
    options.threads = 2;
    options.table = &*table;
    const sim::SimulationReport report = sim::simulate(options);
    ASSERT_FALSE(report.failure.has_value()) << report.failure->broken;

    const double par = table->pointsToCome(strategy::NoBoxes, 0);
    const double standardError = report.standardDeviation() / std::sqrt(static_cast<double>(report.totals.size()));
    RecordProperty("mean", std::to_string(report.mean()));
    RecordProperty("standardError", std::to_string(standardError));
    RecordProperty("par", std::to_string(par));
    EXPECT_NEAR(report.mean(), par, 3 * standardError) << "standard deviation " << report.standardDeviation();
}

} // namespace
