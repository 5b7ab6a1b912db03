/*
 * Turns the summed costs of a Leaks into short texts for the player, with each figure shown to two
 * decimals. One path names every part of a chosen split in its fixed order; the other ranks the
 * boxes by cost and drops those that cost nothing.
 */
#include "core/coach/Leaks.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

namespace coach {

namespace {

QString figure(double value)
{
    return QString::number(value, 'f', 2);
}

// Parts is deduced from the figures alone, as the callers' braced names cannot deduce it; a name
// too few would compile and leave a null pointer.
template <std::size_t Parts>
QString partsText(const std::array<double, Parts>& figures, const std::array<const char*, Parts>& names)
{
    QStringList parts;
    for (std::size_t part = 0; part < Parts; ++part)
        parts << QStringLiteral("%1 %2").arg(QLatin1String(names[part]), figure(figures[part]));
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString leakPartsText(const Leaks& leaks, LeakSplit split)
{
    switch (split) {
    case LeakSplit::ByRoll: return partsText(leaks.byRoll, {"1st", "2nd", "3rd"});
    case LeakSplit::ByKind: return partsText(leaks.byKind, {"keeps", "boxes"});
    case LeakSplit::ByBonusRace: return partsText(leaks.byBonusRace, {"bonus at stake", "not"});
    }
    return {};
}

QString costliestBoxesText(const Leaks& leaks, std::size_t count)
{
    std::array<int, game::SheetBoxCount> boxes{};
    std::iota(boxes.begin(), boxes.end(), 0);
    // Stable, so boxes of equal cost stay in sheet order: costs 0, 4, 7, 4 rank the boxes 2, 1, 3,
    // 0.
    std::ranges::stable_sort(boxes, std::ranges::greater{},
                             [&](int box) { return leaks.byBox[static_cast<std::size_t>(box)]; });
    QStringList costliest;
    for (std::size_t rank = 0; rank < std::min(count, boxes.size()); ++rank)
        if (const double cost = leaks.byBox[static_cast<std::size_t>(boxes[rank])]; cost > 0)
            costliest << QStringLiteral("%1 %2").arg(QLatin1String(game::boxName(boxes[rank])), figure(cost));
    return costliest.join(QStringLiteral(", "));
}

} // namespace coach
