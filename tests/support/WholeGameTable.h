#pragma once

#include "core/strategy/Breakdown.h"
#include "core/strategy/StateTable.h"

#include <memory>

// The engine's tables for the whole game, computed once per test process
// (a second each, ten and more under the sanitizers) and shared by the
// tests that need them.
std::shared_ptr<const strategy::StateTable> sharedWholeGameTable(
    strategy::Precision precision = strategy::Precision::Single);

inline const strategy::StateTable& wholeGameTable(strategy::Precision precision = strategy::Precision::Single)
{
    return *sharedWholeGameTable(precision);
}

// The breakdown of the whole game by box and bonus band, from the
// single-precision table: a few seconds more, once per process.
std::shared_ptr<const strategy::BreakdownTable> sharedWholeGameBreakdown();

inline const strategy::BreakdownTable& wholeGameBreakdown()
{
    return *sharedWholeGameBreakdown();
}
