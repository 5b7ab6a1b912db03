#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace coach {

struct Decision;

// How bad a choice was, by what it cost against the best one.
enum class DecisionClass { Exact, Inaccuracy, Mistake, Blunder };

inline constexpr std::size_t DecisionClassCount = 4;

// A class and the least cost, in expected points of the final total, that
// puts a choice in it. The thresholds come from the costs that simulated
// players pay (velmo-sim --costs): an optimal player's choices are all
// exact, a greedy player's few mistakes are the keeps and boxes that
// throw away a bonus or a pattern, and random play is mostly blunders.
struct ClassBand
{
    DecisionClass decisionClass{};
    double leastCost{};
    const char* name{};    // as the review prints it, one word
    const char* plural{};  // as a count is printed
};

// In order of cost, the cheapest first.
inline constexpr std::array<ClassBand, DecisionClassCount> ClassBands{{
    {DecisionClass::Exact, 0.0, "exact", "exact"},
    {DecisionClass::Inaccuracy, 0.5, "inaccuracy", "inaccuracies"},
    {DecisionClass::Mistake, 2.0, "mistake", "mistakes"},
    {DecisionClass::Blunder, 6.0, "blunder", "blunders"},
}};

// How far the accuracy of one choice falls with its cost: a choice that
// costs this many points scores half of a perfect one.
inline constexpr double AccuracyHalfCost = 2.0;

DecisionClass classOf(double cost);
const ClassBand& bandOf(DecisionClass decisionClass);

// How many of a game's choices fall into each class, by DecisionClass.
using ClassCounts = std::array<int, DecisionClassCount>;

ClassCounts classCountsOf(const std::vector<Decision>& decisions);

// The game's accuracy, 0 to 100: the mean over its choices of
// 100 * 2^(-cost / AccuracyHalfCost). Every choice counts alike, so a
// game of exact choices scores 100 and one costly choice cannot sink a
// game of good ones. A game without choices scores 100.
double accuracyOf(const std::vector<Decision>& decisions);

} // namespace coach
