/*
 * Scores five dice for all the boxes at once. The dice are first reduced to a count per face and a
 * hand value, pips times star multiplier; the box rules then work from these two and write into a
 * result that starts at zero, so a box whose pattern is absent scores 0. The bonus for a raw
 * number total is worked out separately.
 */
#include "core/rules/Scoring.h"

#include <algorithm>
#include <numeric>

namespace rules {
namespace {

// The three colour pairs, as (face, partner): star and 6, 2 and 5, 3 and 4.
constexpr int partnerOf(int face) { return 7 - face; }

// Five single faces leave one of six out; if star and 6 both show, the gap is in the middle and
// there is no run. Star to 5 gives 30 * 2 = 60, 2 to 6 gives 30.
int straightScore(const FaceCounts& counts, int multiplier)
{
    const auto singles = std::count(counts.begin(), counts.end(), 1);
    if (singles != DiceCount || (counts[StarFace] != 0 && counts[6] != 0))
        return 0;
    // Star-2-3-4-5 always holds exactly one star.
    return counts[StarFace] == 1 ? 30 * multiplier : 30;
}

// For 2 2 5 5 5, n is 19: Flush 35, FullHouseSameColor 39, TwoPairSameColor 19. A 4 and 1 split
// earns no full house, yet four of a face pass as two pairs.
void scoreColorPairs(const FaceCounts& counts, int n, Potentials& result)
{
    for (int face = 1; face <= 3; ++face) {
        const int a = counts[face];
        const int b = counts[partnerOf(face)];
        if (a + b == DiceCount) {
            result.velmo[Flush] = 35;
            // Split 2 and 3 between the colour's faces, or all of one face.
            if (a == 2 || a == 3 || a == 5 || b == 5)
                result.velmo[FullHouseSameColor] = n + 20;
        }
        if ((a >= 2 && b >= 2) || a >= 4 || b >= 4)
            result.velmo[TwoPairSameColor] = n;
    }
}

// Five of a kind serves as its own pair.
bool completesFullHouse(const FaceCounts& counts, int tripleFace)
{
    for (int face = 1; face <= FaceKinds; ++face) {
        if (face != tripleFace && counts[face] == 2)
            return true;
        if (face == tripleFace && counts[face] == 5)
            return true;
    }
    return false;
}

// The tests stack: five 4s make n 20 and score 20, 35, 45 and 95.
void scoreKinds(const FaceCounts& counts, int n, Potentials& result)
{
    for (int face = 1; face <= FaceKinds; ++face) {
        const int c = counts[face];
        if (c >= 3) {
            result.velmo[ThreeOfAKind] = n;
            if (completesFullHouse(counts, face))
                result.velmo[FullHouse] = n + 15;
        }
        if (c >= 4)
            result.velmo[FourOfAKind] = n + 25;
        if (c == 5)
            result.velmo[Velmos] = n + 75;
    }
}

} // namespace

FaceCounts countFaces(const Dice& dice)
{
    FaceCounts counts;
    // The range check also keeps a blank from indexing below the first element.
    for (const int face : dice)
        if (face >= 1 && face <= FaceKinds)
            ++counts[face];
    return counts;
}

int starMultiplier(const FaceCounts& counts)
{
    const int multiplier = 2 * counts[StarFace];
    return multiplier == 0 ? 1 : multiplier;
}

// Stars add no pips but multiply: 1 1 4 5 6 is 15 * 4 = 60, while five stars are worth 0.
int handValue(const Dice& dice, const FaceCounts& counts)
{
    int pips = 0;
    for (const int face : dice)
        if (face > StarFace)
            pips += face;
    return pips * starMultiplier(counts);
}

Potentials evaluateHand(const Dice& dice)
{
    const FaceCounts counts = countFaces(dice);
    const int n = handValue(dice, counts);

    Potentials result;
    for (int face = 1; face <= FaceKinds; ++face)
        result.number[face] = counts[face] * face;
    result.velmo[Chaos] = n;
    result.velmo[Straight] = straightScore(counts, starMultiplier(counts));
    scoreColorPairs(counts, n, result);
    scoreKinds(counts, n, result);
    return result;
}

int NumberBonus::total() const
{
    return std::accumulate(bands.begin(), bands.end(), 0);
}

NumberBonus numberBonus(int rawTotal)
{
    NumberBonus bonus;
    // The bands do not overlap, so 72 fills only the second with 55, and 62 fills none.
    for (int band = 0; band < BonusBandCount; ++band)
        if (rawTotal >= BonusBands[band].low && rawTotal <= BonusBands[band].high)
            bonus.bands[band] = BonusBands[band].bonus;
    return bonus;
}

} // namespace rules
