/*
 * Computes one strategy table per precision on first request and keeps it for later calls.
 */
#include "WholeGameTable.h"

#include <map>
#include <mutex>

const strategy::StateTable& wholeGameTable(strategy::Precision precision)
{
    static std::mutex computing;
    static std::map<strategy::Precision, strategy::StateTable> tables;
    const std::lock_guard lock(computing);
    auto found = tables.find(precision);
    if (found == tables.end()) {
        strategy::TableOptions options;
        options.precision = precision;
        // Map nodes stay put, so references returned earlier survive this insertion.
        found = tables.emplace(precision, *strategy::StateTable::compute({}, options)).first;
    }
    return found->second;
}
