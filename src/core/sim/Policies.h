#pragma once

#include "core/sim/PlayerAction.h"
#include "core/sim/Random.h"
#include "core/strategy/Advice.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

namespace game {
class Game;
}

namespace sim {

// Plays a game one action at a time, from what the game shows.
class Policy
{
public:
    virtual ~Policy() = default;

    virtual PlayerAction next(const game::Game& game, Random& random) = 0;

    // Whether the player also acts while the dice roll.
    virtual bool actsDuringRolls() const { return false; }
};

// The storm: random actions, sensible or not, also in the middle of rolls,
// New Game now and then among them.
class RandomPolicy : public Policy
{
public:
    PlayerAction next(const game::Game& game, Random& random) override;
    bool actsDuringRolls() const override { return true; }

private:
    enum Kind { PressShoot, ClickBox, ClickAnywhereOnTheSheet, ClickDie };
    // How often each kind of action comes, by Kind.
    std::discrete_distribution<int> m_kinds{3, 5, 3, 5};
};

// Keeps the most common face and throws the other dice again, twice, then
// fixes the box that scores most with the dice as they lie.
class GreedyPolicy : public Policy
{
public:
    PlayerAction next(const game::Game& game, Random& random) override;
};

// Takes the choice the strategy engine rates best after every roll; or,
// erring once in errOneIn positions (0 for never), the second best.
class OptimalPolicy : public Policy
{
public:
    explicit OptimalPolicy(const strategy::StateTable& table, int errOneIn = 0);

    PlayerAction next(const game::Game& game, Random& random) override;

private:
    const strategy::TurnPlan& planFor(const game::Game& game);
    // The action for the position, drawn once per position: its clicks take
    // several calls.
    strategy::Action actionAt(const game::Game& game, const strategy::Position& position, Random& random);

    const strategy::StateTable& m_table;
    // Made anew in the same place for each turn: a plan is large.
    std::optional<strategy::TurnPlan> m_plan;
    std::uint32_t m_planFixed{};
    int m_planNumberTotal{-1};
    int m_planVelmoTotal{-1};
    int m_errOneIn{};
    std::optional<strategy::Position> m_position;
    strategy::Action m_action;
};

// How often the erring player takes the second-best choice.
inline constexpr int ErringOneIn = 10;

enum class PolicyKind { Random, Greedy, Optimal, Erring };

std::optional<PolicyKind> policyNamed(std::string_view name);

} // namespace sim
