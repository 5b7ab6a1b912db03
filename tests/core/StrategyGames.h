#pragma once

#include "core/strategy/Advice.h"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

// Whole games played on the rules alone, with the engine advising, for the
// tests that check the engine against play.

// The engine's tables for the whole game, computed once per test run.
const strategy::StateTable& wholeGameTable(strategy::Precision precision = strategy::Precision::Single);

struct PlayedGame
{
    int finalTotal{};
    double parAtStart{};
    double luck{};  // the dice's change of the expected total, summed over the rolls
    double cost{};  // the best choice's value minus the chosen one's, summed over the choices
};

// Picks the choice to take after a roll.
using Chooser = std::function<strategy::Choice(const strategy::TurnPlan&, const rules::Dice&, int rollsLeft,
                                               std::mt19937&)>;

strategy::Choice bestChoice(const strategy::TurnPlan& plan, const rules::Dice& dice, int rollsLeft, std::mt19937&);

// Plays fifteen turns: every roll throws the chosen slots with uniform faces
// from a generator seeded with seed, and every fixed box scores by the rules.
PlayedGame playGame(const strategy::StateTable& table, std::uint32_t seed, const Chooser& choose);
