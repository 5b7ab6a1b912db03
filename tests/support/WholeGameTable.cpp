/*
 * Computes the whole-game tables on first request and hands every later caller the same ones, with
 * one state table kept per precision.
 */
#include "support/WholeGameTable.h"

#include <map>
#include <mutex>

std::shared_ptr<const strategy::StateTable> sharedWholeGameTable(strategy::Precision precision)
{
    static std::mutex computing;
    static std::map<strategy::Precision, std::shared_ptr<const strategy::StateTable>> tables;
    // Held through the computation, so a second caller waits for the table instead of computing it
    // again.
    const std::lock_guard lock(computing);
    // A precision not seen before gets a null entry, filled below through this reference.
    std::shared_ptr<const strategy::StateTable>& table = tables[precision];
    if (!table) {
        strategy::TableOptions options;
        options.precision = precision;
        table = std::make_shared<const strategy::StateTable>(*strategy::StateTable::compute({}, options));
    }
    return table;
}

std::shared_ptr<const strategy::BreakdownTable> sharedWholeGameBreakdown()
{
    static const std::shared_ptr<const strategy::BreakdownTable> breakdowns =
        std::make_shared<const strategy::BreakdownTable>(*strategy::BreakdownTable::compute(wholeGameTable()));
    return breakdowns;
}
