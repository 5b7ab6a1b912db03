#pragma once

#include "core/rules/Scoring.h"
#include "core/strategy/Boxes.h"

#include <array>
#include <cstdint>
#include <span>

namespace strategy {

// Every multiset of zero to five faces. A keep is the dice a player holds
// back while the others are thrown; the 252 keeps of five dice are the
// distinct rolls, where the order of the dice does not matter. Indices run
// by size, so the rolls come last, and a keep's links (one die more, one die
// less) are ready for the walk of a turn's computation.
class Keeps
{
public:
    static constexpr int Count = 462;
    static constexpr int RollCount = 252;
    static constexpr int FirstRoll = Count - RollCount;

    static const Keeps& instance();

    int size(int keep) const { return m_sizes[keep]; }
    const rules::FaceCounts& counts(int keep) const { return m_counts[keep]; }

    // The keep with these face counts, or -1 for a count outside 0..5 dice.
    int indexOf(const rules::FaceCounts& counts) const;

    // The keep with one more die showing face; the keep must hold fewer than five.
    int withDie(int keep, int face) const { return m_withDie[keep][face - 1]; }

    // The keeps with one die less, one for each distinct face the keep holds.
    std::span<const std::int16_t> withOneDieLess(int keep) const
    {
        return {m_withoutDie[keep].data(), static_cast<std::size_t>(m_distinctFaces[keep])};
    }

    // The chance that five thrown dice show this roll.
    double probability(int roll) const { return m_probabilities[roll - FirstRoll]; }

    int score(int roll, int box) const { return m_scores[roll - FirstRoll][box]; }

    // The boxes this roll scores more than nothing in.
    BoxMask scoringBoxes(int roll) const { return m_scoringBoxes[roll - FirstRoll]; }

private:
    Keeps();

    static int keyOf(const rules::FaceCounts& counts);

    std::array<rules::FaceCounts, Count> m_counts{};
    std::array<std::int8_t, Count> m_sizes{};
    std::array<std::array<std::int16_t, rules::FaceKinds>, Count> m_withDie{};
    std::array<std::array<std::int16_t, rules::DiceCount>, Count> m_withoutDie{};
    std::array<std::int8_t, Count> m_distinctFaces{};
    std::array<double, RollCount> m_probabilities{};
    std::array<std::array<std::int16_t, BoxCount>, RollCount> m_scores{};
    std::array<BoxMask, RollCount> m_scoringBoxes{};
    // Keep index by face counts read as a base-6 number.
    std::array<std::int16_t, 6 * 6 * 6 * 6 * 6 * 6> m_indexByKey{};
};

} // namespace strategy
