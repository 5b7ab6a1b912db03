/*
 * Decides whether a raw total is possible by growing a bitset of reachable sums, one fixed Number
 * box at a time.
 */
#include "core/strategy/Boxes.h"

#include <bitset>

namespace strategy {

bool canReachNumberTotal(BoxMask fixed, int numberTotal)
{
    constexpr int HighestTotal = rules::DiceCount * (1 + 2 + 3 + 4 + 5 + 6);
    if (numberTotal < 0 || numberTotal > HighestTotal)
        return false;
    std::bitset<HighestTotal + 1> reachable;
    reachable.set(0);
    for (int face = 1; face <= rules::FaceKinds; ++face) {
        if (!isFixed(fixed, game::sheetIndex({game::NumberSection, face})))
            continue;
        std::bitset<HighestTotal + 1> next;
        // With only the 4 box fixed, bits 0, 4, 8, 12, 16 and 20 end up set, so 10 is refused.
        for (int dice = 0; dice <= rules::DiceCount; ++dice)
            next |= reachable << static_cast<std::size_t>(dice * face);
        reachable = next;
    }
    return reachable.test(static_cast<std::size_t>(numberTotal));
}

} // namespace strategy
