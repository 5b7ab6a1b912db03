/*
 * Builds the sheet's totals from two section sums: 65 and 100 earn a bonus of 35, giving 100 and
 * 200.
 */
#include "core/game/Sheet.h"

namespace game {

Totals totalsOf(int numberRaw, int velmoTotal)
{
    const rules::NumberBonus bonus = rules::numberBonus(numberRaw);
    Totals totals;
    totals.NumberRaw = numberRaw;
    totals.Bonus = bonus.bands;
    totals.NumberTotal = numberRaw + bonus.total();
    totals.VelmoTotal = velmoTotal;
    totals.GameTotal = totals.NumberTotal + velmoTotal;
    return totals;
}

} // namespace game
