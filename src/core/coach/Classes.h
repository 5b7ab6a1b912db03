#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <vector>

namespace coach {

struct Decision;

// How bad a choice was, by what it cost against the best one.
enum class DecisionClass { Exact, Inaccuracy, Mistake, Blunder };

inline constexpr std::size_t DecisionClassCount = 4;

// A class and the least cost, in expected points of the final total, that
// puts a choice in it. The thresholds come from the costs simulated players
// pay (velmo-sim --costs). Exact is the best choice or one as good to the
// hundredth of a point. A player who plays at best but for the second-best
// choice now and then loses under 1.5 points on a quarter of those slips
// and 3.7 at the median: the near misses are inaccuracies, the common
// slips mistakes. Ten points lies above the median of a greedy player's
// costly choices (5.0) and below a random player's (14.6): a blunder costs
// what a random choice typically does, and random play is mostly blunders.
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
    {DecisionClass::Inaccuracy, 0.01, "inaccuracy", "inaccuracies"},
    {DecisionClass::Mistake, 2.0, "mistake", "mistakes"},
    {DecisionClass::Blunder, 10.0, "blunder", "blunders"},
}};

// How far the accuracy of one choice falls with its cost: a choice that
// costs as much as the least mistake scores half of a perfect one.
inline constexpr double AccuracyHalfCost = 2.0;

// A decision whose two best choices are worth the same to the hundredth,
// the least an inaccuracy costs, is forced: whichever of them is taken
// loses nothing. A forced decision played so says nothing of a player's
// skill, and one style of play meets far more of them than another (the
// last turns of a game, a roll that fits one box alone), so the measures of
// skill leave them out.
inline constexpr double UnforcedMargin = ClassBands[1].leastCost;

DecisionClass classOf(double cost);
const ClassBand& bandOf(DecisionClass decisionClass);

// How many of a game's choices fall into each class, by DecisionClass.
using ClassCounts = std::array<int, DecisionClassCount>;

ClassCounts classCountsOf(const std::vector<Decision>& decisions);

// The counts in words: "40 exact, 2 inaccuracies, 1 mistake, 0 blunders".
QString classCountsText(const ClassCounts& counts);

// Whether the decision tells of the player's skill: its two best choices
// were not tied, or the choice made lost something all the same, so that
// no loss hides among the forced decisions.
bool isUnforced(const Decision& decision);

// The game's accuracy, 0 to 100: the mean over its unforced decisions of
// 100 * 2^(-cost / AccuracyHalfCost). Every such choice counts alike, so a
// game of exact choices scores 100 and one costly choice cannot sink a
// game of good ones. A game without unforced decisions scores 100.
double accuracyOf(const std::vector<Decision>& decisions);

} // namespace coach
