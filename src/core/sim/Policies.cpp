/*
 * Three players that look at a game and answer with the one action to take next. A throw or a
 * fixed box can need several clicks before "Shoot", so the greedy and the optimal player arrive at
 * their goal again on every call, and throwAgain and fix compare it with the marks or the chosen
 * box to find the step still due. The caller has to apply each action before asking for the next.
 */
#include "core/sim/Policies.h"

#include "core/game/Game.h"
#include "core/strategy/GamePosition.h"

#include <array>
#include <map>

namespace sim {

namespace {

using game::BoxRef;
using game::GameState;

constexpr PlayerAction Shoot{ActionKind::Shoot};

int uniform(Random& random, int low, int high)
{
    return std::uniform_int_distribution<int>{low, high}(random);
}

// chances must be at least 1, and 1 makes it certain.
bool oneIn(Random& random, int chances)
{
    return uniform(random, 1, chances) == 1;
}

// Toward the dice marked as wanted: a click on the first die that differs,
// then "Shoot".
PlayerAction throwAgain(const GameState& state, const rules::OneBased<bool, rules::DiceCount>& wanted)
{
    // With die 1 marked but dice 2 and 5 wanted, successive calls click 1, 2 and 5, and the fourth
    // shoots.
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        if ((state.DieMarked[slot] != 0) != wanted[slot])
            return {ActionKind::ToggleMark, 0, 0, slot};
    return Shoot;
}

// Toward fixing the box: a click on it, then "Shoot".
PlayerAction fix(const GameState& state, BoxRef box)
{
    if (state.ChosenSection == box.section && state.ChosenBox == box.box)
        return Shoot;
    return {ActionKind::ChooseBox, box.section, box.box, 0};
}

bool rolled(const GameState& state)
{
    return strategy::rollsLeftIn(state.Phase).has_value();
}

} // namespace

// A box that is not fixed yet, or nothing when every box is.
std::optional<BoxRef> anyOpenBox(const GameState& state, Random& random)
{
    std::array<BoxRef, game::SheetBoxCount> open{};
    int count = 0;
    // A chosen box still counts as open. The open ones are packed at the front, so one draw below
    // count gives each the same chance.
    for (const BoxRef box : game::SheetOrder)
        if (state.box(box.section, box.box).State != game::BoxFixed)
            open[static_cast<std::size_t>(count++)] = box;
    if (count == 0)
        return std::nullopt;
    return open[static_cast<std::size_t>(uniform(random, 0, count - 1))];
}

PlayerAction RandomPolicy::next(const game::Game& game, Random& random)
{
    // Now and then, not so often that no game ever ends.
    if (oneIn(random, 5000))
        return {ActionKind::NewGame};
    // The weights 3, 5, 3 and 5 add up to 16, so "Shoot" comes 3 times in 16. The draw gives 0 to
    // 3, which must match the order of Kind.
    switch (m_kinds(random)) {
    case PressShoot:
        return Shoot;
    case ClickBox:
        if (const std::optional<BoxRef> box = anyOpenBox(game.state(), random))
            return {ActionKind::ChooseBox, box->section, box->box, 0};
        return Shoot;
    // One click in ten goes to section 0 or 3, just outside the real ones.
    case ClickAnywhereOnTheSheet: {
        // Mostly the two sections, sometimes neither; box numbers a little beyond.
        const int section = oneIn(random, 10) ? uniform(random, 0, 1) * 3 : uniform(random, 1, 2);
        return {ActionKind::ChooseBox, section, uniform(random, 0, 10), 0};
    }
    default:
        // The draw includes slot 0 and the one past the last die, neither of which exists.
        return {ActionKind::ToggleMark, 0, 0, uniform(random, 0, rules::DiceCount + 1)};
    }
}

PlayerAction GreedyPolicy::next(const game::Game& game, Random&)
{
    const GameState& state = game.state();
    if (!rolled(state))
        return Shoot;
    if (state.Phase != game::PhaseSelect) {
        int kept = 1;
        // On a tie the higher face wins: with two 2s and two 3s the 3s are kept.
        for (int face = 2; face <= rules::FaceKinds; ++face)
            if (state.FaceCount[face] >= state.FaceCount[kept])
                kept = face;
        rules::OneBased<bool, rules::DiceCount> others{};
        bool anyOther = false;
        for (int slot = 1; slot <= rules::DiceCount; ++slot) {
            others[slot] = state.DieFace[slot] != kept;
            anyOther = anyOther || others[slot];
        }
        // When all dice show the kept face there is nothing to throw, and a box is picked even
        // with rolls left.
        if (anyOther)
            return throwAgain(state, others);
    }
    BoxRef best;
    int bestScore = -1;
    // The first box in sheet order wins a tie. Starting from -1 lets a box worth 0 be taken when
    // nothing scores.
    for (const BoxRef box : game::SheetOrder) {
        const game::ScoreBox& scored = state.box(box.section, box.box);
        if (scored.State != game::BoxFixed && scored.Score > bestScore) {
            best = box;
            bestScore = scored.Score;
        }
    }
    return fix(state, best);
}

OptimalPolicy::OptimalPolicy(const strategy::StateTable& table, int errOneIn)
    : m_table{table}
    , m_errOneIn{errOneIn}
{}

// One plan serves every roll of a turn.
const strategy::TurnPlan& OptimalPolicy::planFor(const game::Game& game)
{
    const strategy::SheetState sheet = strategy::sheetStateOf(game.state());
    // A change in the fixed boxes or in either total makes the plan stale. The reference returned
    // holds only until the next rebuild.
    if (!m_plan || sheet.fixed != m_planFixed || sheet.numberTotal != m_planNumberTotal
        || sheet.velmoTotal != m_planVelmoTotal) {
        m_plan.emplace(m_table, sheet.fixed, sheet.numberTotal, sheet.velmoTotal);
        m_planFixed = sheet.fixed;
        m_planNumberTotal = sheet.numberTotal;
        m_planVelmoTotal = sheet.velmoTotal;
    }
    return *m_plan;
}

strategy::Action OptimalPolicy::actionAt(const game::Game& game, const strategy::Position& position, Random& random)
{
    const auto samePosition = [&](const strategy::Position& last) {
        return last.fixed == position.fixed && last.numberTotal == position.numberTotal
            && last.velmoTotal == position.velmoTotal && last.dice == position.dice
            && last.rollsLeft == position.rollsLeft;
    };
    // Without this an erring player would draw again between a click and the "Shoot" that follows,
    // and could change its goal halfway.
    if (m_position && samePosition(*m_position))
        return m_action;
    m_position = position;
    const strategy::TurnPlan& plan = planFor(game);
    m_action = plan.best(position.dice, position.rollsLeft).action;
    if (m_errOneIn > 0 && oneIn(random, m_errOneIn)) {
        const std::vector<strategy::Choice> choices = plan.choices(position.dice, position.rollsLeft);
        // A position with a single choice has no second best, so the best one stands.
        if (choices.size() > 1)
            m_action = choices[1].action;
    }
    return m_action;
}

PlayerAction OptimalPolicy::next(const game::Game& game, Random& random)
{
    const GameState& state = game.state();
    const std::optional<strategy::Position> position = strategy::positionOf(state);
    // Without a position to rate, a roll has to come first.
    if (!position)
        return Shoot;
    const strategy::Action action = actionAt(game, *position, random);
    if (action.kind == strategy::ActionKind::Rethrow)
        return throwAgain(state, action.rethrow);
    return fix(state, game::boxAt(action.box));
}

std::optional<PolicyKind> policyNamed(std::string_view name)
{
    static const std::map<std::string_view, PolicyKind> kinds{
        {"random", PolicyKind::Random},
        {"greedy", PolicyKind::Greedy},
        {"optimal", PolicyKind::Optimal},
        {"erring", PolicyKind::Erring}};
    const auto found = kinds.find(name);
    // Names must match exactly: "random" is found, "Random" gives nothing.
    return found == kinds.end() ? std::nullopt : std::optional{found->second};
}

} // namespace sim
