#pragma once

#include "core/strategy/StateTable.h"

#include <memory>

// The engine's table for the whole game, computed once for all the tests
// of the process: it takes a second, and ten and more under the sanitizers.
inline std::shared_ptr<const strategy::StateTable> sharedTable()
{
    static const auto table = std::make_shared<const strategy::StateTable>(*strategy::StateTable::compute());
    return table;
}
