/*
 * Places the cost of a choice in a class and sums up a game's decisions, by counts and by
 * accuracy. The ClassBands table drives all of it, and its bands must stand in the order of the
 * enum and of rising cost.
 */
#include "core/coach/Classes.h"

#include "core/coach/Decision.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace coach {

DecisionClass classOf(double cost)
{
    // The last threshold reached wins: 1.99 is an inaccuracy, 2.0 a mistake. A negative cost
    // reaches none and stays exact.
    DecisionClass found = DecisionClass::Exact;
    for (const ClassBand& band : ClassBands)
        if (cost >= band.leastCost)
            found = band.decisionClass;
    return found;
}

const ClassBand& bandOf(DecisionClass decisionClass)
{
    return ClassBands[static_cast<std::size_t>(decisionClass)];
}

ClassCounts classCountsOf(const std::vector<Decision>& decisions)
{
    ClassCounts counts{};
    for (const Decision& decision : decisions)
        ++counts[static_cast<std::size_t>(decision.decisionClass())];
    return counts;
}

QString classCountsText(const ClassCounts& counts)
{
    QStringList parts;
    for (const ClassBand& band : ClassBands) {
        const int count = counts[static_cast<std::size_t>(band.decisionClass)];
        parts << QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? band.name : band.plural));
    }
    return parts.join(QStringLiteral(", "));
}

bool isUnforced(const Decision& decision)
{
    return !decision.bestTied() || decision.decisionClass() != DecisionClass::Exact;
}

double accuracyOf(const std::vector<Decision>& decisions)
{
    double sum = 0;
    int unforced = 0;
    for (const Decision& decision : decisions) {
        if (!isUnforced(decision))
            continue;
        // A cost of 0 scores 100, 2 scores 50 and 4 scores 25. A cost below zero counts as 0, so
        // no choice scores above 100.
        sum += 100 * std::exp2(-std::max(decision.cost(), 0.0) / AccuracyHalfCost);
        ++unforced;
    }
    return unforced == 0 ? 100 : sum / unforced;
}

} // namespace coach
