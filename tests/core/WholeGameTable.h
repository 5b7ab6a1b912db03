#pragma once

#include "core/strategy/StateTable.h"

// The engine's tables for the whole game, computed once per test run and
// shared by the tests that need them.
const strategy::StateTable& wholeGameTable(strategy::Precision precision = strategy::Precision::Single);
