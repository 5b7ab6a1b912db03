/*
 * Builds, once, the tables that let a turn be computed with small integer indices instead of face
 * counts. The constructor first numbers the multisets and fills the key lookup, then links each
 * keep to its neighbours through that lookup, and last works out chances and scores for the
 * five-dice keeps. Afterwards the single instance is only read.
 */
#include "core/strategy/Keeps.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace strategy {
namespace {

using rules::DiceCount;
using rules::FaceCounts;
using rules::FaceKinds;

// All face counts of exactly `dice` dice.
void collectCounts(int dice, int face, FaceCounts& counts, std::vector<FaceCounts>& out)
{
    // The last face takes whatever dice remain, so each multiset is produced exactly once.
    if (face == FaceKinds) {
        counts[face] = dice;
        out.push_back(counts);
        return;
    }
    for (int here = dice; here >= 0; --here) {
        counts[face] = here;
        collectCounts(dice - here, face + 1, counts, out);
    }
}

rules::Dice diceOf(const FaceCounts& counts)
{
    rules::Dice dice;
    int slot = 1;
    for (int face = 1; face <= FaceKinds; ++face)
        for (int i = 0; i < counts[face]; ++i)
            dice[slot++] = face;
    return dice;
}

// The ordered rolls behind one multiset: 5! over the product of the counts' factorials.
int orderings(const FaceCounts& counts)
{
    // Two pairs and a single die give 120 / (2 * 2) = 30 orderings.
    constexpr int Factorial[] = {1, 1, 2, 6, 24, 120};
    int result = Factorial[DiceCount];
    for (const int count : counts)
        result /= Factorial[count];
    return result;
}

} // namespace

const Keeps& Keeps::instance()
{
    // A local static is initialised once even when several threads arrive together.
    static const Keeps keeps;
    return keeps;
}

int Keeps::keyOf(const FaceCounts& counts)
{
    int key = 0;
    // Face 1 is the lowest base-6 digit: two 1s and one 3 give 2 + 1 * 36 = 38.
    for (int face = FaceKinds; face >= 1; --face)
        key = key * 6 + counts[face];
    return key;
}

int Keeps::indexOf(const FaceCounts& counts) const
{
    int dice = 0;
    for (const int count : counts) {
        // Checked before the key is formed, since a count outside one base-6 digit would spill
        // into another multiset's key.
        if (count < 0 || count > DiceCount)
            return -1;
        dice += count;
    }
    return dice <= DiceCount ? m_indexByKey[keyOf(counts)] : -1;
}

Keeps::Keeps()
{
    std::vector<FaceCounts> all;
    // Sizes 0 to 5 add 1 + 6 + 21 + 56 + 126 + 252 = 462 keeps, which puts the first roll at index
    // 210.
    for (int dice = 0; dice <= DiceCount; ++dice) {
        FaceCounts counts;
        collectCounts(dice, 1, counts, all);
    }
    assert(all.size() == Count);

    m_indexByKey.fill(-1);
    for (int keep = 0; keep < Count; ++keep) {
        m_counts[keep] = all[keep];
        m_indexByKey[keyOf(all[keep])] = static_cast<std::int16_t>(keep);
        int dice = 0;
        for (const int count : all[keep])
            dice += count;
        m_sizes[keep] = static_cast<std::int8_t>(dice);
    }

    // Needs a pass of its own: a keep with one die more has a higher index, so the lookup must be
    // complete first.
    for (int keep = 0; keep < Count; ++keep) {
        m_withDie[keep].fill(-1);
        int distinct = 0;
        for (int face = 1; face <= FaceKinds; ++face) {
            FaceCounts counts = m_counts[keep];
            if (m_sizes[keep] < DiceCount) {
                ++counts[face];
                m_withDie[keep][face - 1] = m_indexByKey[keyOf(counts)];
                --counts[face];
            }
            if (counts[face] > 0) {
                --counts[face];
                // Packed at the front, so the first m_distinctFaces entries are the valid ones.
                m_withoutDie[keep][distinct++] = m_indexByKey[keyOf(counts)];
            }
        }
        m_distinctFaces[keep] = static_cast<std::int8_t>(distinct);
    }

    // 7776 as a double, so the division below is not cut to an integer; a full house gets 10 /
    // 7776.
    constexpr double OrderedRolls = 6.0 * 6 * 6 * 6 * 6;
    for (int roll = FirstRoll; roll < Count; ++roll) {
        m_probabilities[roll - FirstRoll] = orderings(m_counts[roll]) / OrderedRolls;
        const rules::Potentials potentials = rules::evaluateHand(diceOf(m_counts[roll]));
        for (int box = 0; box < BoxCount; ++box) {
            const int score = game::potentialOf(potentials, box);
            m_scores[roll - FirstRoll][box] = static_cast<std::int16_t>(score);
            if (score > 0)
                m_scoringBoxes[roll - FirstRoll] |= boxBit(box);
        }
    }
}

} // namespace strategy
