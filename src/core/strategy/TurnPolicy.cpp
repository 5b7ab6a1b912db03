#include "core/strategy/TurnPolicy.h"

#include "core/strategy/WideVectors.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>

namespace strategy {
namespace {

using Values = TurnSolver::Lanes;
using Mask = TurnPolicy::LaneFlags;
using KeepChances = std::array<Values, Keeps::Count>;

constexpr Values NoValue = Values{} - std::numeric_limits<double>::infinity();

// advise lists the keeps of a roll as an odometer over the faces held, the
// star's count turning fastest: in ascending order of the counts read as one
// number whose highest digit is the count of sixes. Each keep's place in
// that order, and the keep at each place.
struct ListingOrder
{
    std::array<double, Keeps::Count> placeOf{};
    std::array<std::int16_t, Keeps::Count> keepAt{};

    static const ListingOrder& instance()
    {
        static const ListingOrder order;
        return order;
    }

private:
    ListingOrder()
    {
        const Keeps& keeps = Keeps::instance();
        const auto number = [&](int keep) {
            int digits = 0;
            for (int face = rules::FaceKinds; face >= 1; --face)
                digits = digits * (rules::DiceCount + 1) + keeps.counts(keep)[face];
            return digits;
        };
        std::iota(keepAt.begin(), keepAt.end(), std::int16_t{0});
        std::sort(keepAt.begin(), keepAt.end(), [&](int a, int b) { return number(a) < number(b); });
        for (int place = 0; place < Keeps::Count; ++place)
            placeOf[keepAt[place]] = place;
    }
};

// Each lane of into takes other's value where take is set. Bit by bit, since
// a vector ?: turns into branches without wide registers; a cast between
// vectors of one size keeps the bits.
[[gnu::always_inline]] inline void takeWhere(const Mask& take, const Values& other, Values& into)
{
    into = (Values)(((Mask)other & take) | ((Mask)into & ~take));
}

[[gnu::always_inline]] inline bool allLanes(const Mask& flags)
{
    for (int lane = 0; lane < TurnPolicy::Lanes; ++lane)
        if (!flags[lane])
            return false;
    return true;
}

// The best of several choices in each lane, as advise ranks them: by value,
// and of equal values the first in its order.
struct Ranked
{
    Values value{NoValue};
    Values place{};

    void takeBetter(const Values& otherValue, const Values& otherPlace)
    {
        const Mask better = (otherValue > value) | ((otherValue == value) & (otherPlace < place));
        takeWhere(better, otherValue, value);
        takeWhere(better, otherPlace, place);
    }
    void takeBetter(const Ranked& other) { takeBetter(other.value, other.place); }
};

// Throws the dice not kept: each keep's chance passes a sixth to each keep
// of one die more, so that the rolls (five dice) end with their chances.
[[gnu::always_inline]] inline void throwDice(const Keeps& keeps, KeepChances& chances)
{
    // Keeps are indexed by size, so every keep is done before those it feeds.
    for (int keep = 0; keep < Keeps::FirstRoll; ++keep) {
        const Values share = chances[keep] / static_cast<double>(rules::FaceKinds);
        for (int face = 1; face <= rules::FaceKinds; ++face)
            chances[keeps.withDie(keep, face)] += share;
    }
}

// TurnEnding::add, for the loop that adds a whole turn's endings.
[[gnu::always_inline]] inline void addFix(const Keeps& keeps, int box, int roll, double chance, TurnEnding& ending)
{
    const int count = game::inNumberSection(box) ? keeps.counts(roll)[game::boxAt(box).box] : 0;
    ending.chances[box][count] += chance;
    ending.expectedScores[box] += chance * keeps.score(roll, box);
}

} // namespace

void TurnEnding::add(const Keeps& keeps, int box, int roll, double chance)
{
    addFix(keeps, box, roll, chance, *this);
}

void TurnPolicy::choose(const TurnSolver& solver, BoxMask fixed)
{
    std::array<Values, Keeps::RollCount> bestBoxValues;
    chooseBoxes(solver, fixed, bestBoxValues);
    for (int rollsLeft = 1; rollsLeft <= RollsToChooseAt; ++rollsLeft)
        chooseKeeps(solver, rollsLeft, bestBoxValues);
}

WITH_WIDE_VECTORS_WHERE_AVAILABLE void TurnPolicy::chooseBoxes(const TurnSolver& solver, BoxMask fixed,
                                                               std::array<Values, Keeps::RollCount>& bestBoxValues)
{
    const Keeps& keeps = Keeps::instance();
    // Of the boxes a roll scores nothing in, the best is the best of all open
    // boxes at no score; and where that box scores on the roll, scoring it
    // beats every box that scores nothing, since its score adds a point at
    // least and a higher Number total is never worth less. So each roll
    // weighs only the boxes it scores in and that one.
    Ranked atNoScore;
    for (int box = 0; box < BoxCount; ++box) {
        if (isFixed(fixed, box))
            continue;
        Values value;
        solver.fixValues(box, 0, value);
        atNoScore.takeBetter(value, Values{} + box);
    }
    for (int roll = 0; roll < Keeps::RollCount; ++roll) {
        Ranked best = atNoScore;
        for (unsigned boxes = keeps.scoringBoxes(Keeps::FirstRoll + roll) & ~fixed; boxes != 0; boxes &= boxes - 1) {
            const int box = std::countr_zero(boxes);
            Values value;
            solver.fixValues(box, keeps.score(Keeps::FirstRoll + roll, box), value);
            best.takeBetter(value, Values{} + box);
        }
        for (int lane = 0; lane < Lanes; ++lane)
            m_bestBox[lane][roll] = static_cast<std::int8_t>(best.place[lane]);
        bestBoxValues[roll] = best.value;
    }
}

WITH_WIDE_VECTORS_WHERE_AVAILABLE void TurnPolicy::chooseKeeps(
    const TurnSolver& solver, int rollsLeft, const std::array<Values, Keeps::RollCount>& bestBoxValues)
{
    const Keeps& keeps = Keeps::instance();
    const ListingOrder& order = ListingOrder::instance();
    const TurnSolver::KeepValues& values = solver.keepValues(rollsLeft);
    // The best keep within each keep of fewer than five dice, itself
    // included: the smaller keeps come first.
    std::array<Ranked, Keeps::FirstRoll> bestWithin;
    for (int keep = 0; keep < Keeps::FirstRoll; ++keep) {
        Ranked best{values[keep], Values{} + order.placeOf[keep]};
        for (const int smaller : keeps.withOneDieLess(keep))
            best.takeBetter(bestWithin[smaller]);
        bestWithin[keep] = best;
    }
    // A roll may keep anything but all five dice, and a box comes before a
    // keep of the same value.
    for (int roll = 0; roll < Keeps::RollCount; ++roll) {
        Ranked best;
        for (const int smaller : keeps.withOneDieLess(Keeps::FirstRoll + roll))
            best.takeBetter(bestWithin[smaller]);
        const Mask fix = bestBoxValues[roll] >= best.value;
        m_fixes[rollsLeft - 1][roll] = fix;
        for (int lane = 0; lane < Lanes; ++lane)
            m_keeps[lane][rollsLeft - 1][roll] = order.keepAt[static_cast<std::size_t>(best.place[lane])];
    }
}

TurnPolicy::Endings TurnPolicy::fromFirstRoll() const
{
    return throwFrom(Keeps::instance().indexOf({}), rules::RollsPerTurn - 1);
}

TurnPolicy::Endings TurnPolicy::afterKeep(int keep, int rollsLeft) const
{
    return throwFrom(keep, rollsLeft - 1);
}

WITH_WIDE_VECTORS_WHERE_AVAILABLE TurnPolicy::Endings TurnPolicy::throwFrom(int keep, int rollsLeftAfter) const
{
    const Keeps& keeps = Keeps::instance();
    KeepChances chances{};
    chances[keep] = Values{} + 1;
    // Whatever the roll it comes after, fixing fixes the same box.
    std::array<Values, Keeps::RollCount> fixChances{};
    for (int rollsLeft = rollsLeftAfter;; --rollsLeft) {
        throwDice(keeps, chances);
        if (rollsLeft == 0) {
            for (int roll = 0; roll < Keeps::RollCount; ++roll)
                fixChances[roll] += chances[Keeps::FirstRoll + roll];
            break;
        }
        KeepChances kept{};
        for (int roll = 0; roll < Keeps::RollCount; ++roll) {
            const Values& chance = chances[Keeps::FirstRoll + roll];
            const Mask& fix = m_fixes[rollsLeft - 1][roll];
            fixChances[roll] += (Values)((Mask)chance & fix);
            if (allLanes(fix))
                continue;
            for (int lane = 0; lane < Lanes; ++lane)
                if (!fix[lane])
                    kept[m_keeps[lane][rollsLeft - 1][roll]][lane] += chance[lane];
        }
        chances = kept;
    }
    Endings endings{};
    for (int lane = 0; lane < Lanes; ++lane)
        for (int roll = 0; roll < Keeps::RollCount; ++roll)
            if (fixChances[roll][lane] > 0)
                addFix(keeps, m_bestBox[lane][roll], Keeps::FirstRoll + roll, fixChances[roll][lane], endings[lane]);
    return endings;
}

} // namespace strategy
