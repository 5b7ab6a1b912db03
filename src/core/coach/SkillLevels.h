#pragma once

#include <array>

namespace coach {

// A player's level in words, by the mean cost of an unforced decision over
// games. The bounds come from simulated players (velmo-sim --costs, 10,000
// games each, first seed 1), by their games' 10th and 90th percentiles: the
// optimal player's cost is 0, and one who plays at best but takes the
// second-best choice one time in ten costs 0.12 to 1.43; a greedy player
// (the most common face kept, the best box scored) costs 3.53 to 6.18, and
// random play 15.7 to 22.9. So a master plays as the engine does, an expert
// as the player who slips now and then, an intermediate as the greedy
// player, and a beginner between that and random play.
struct SkillLevel
{
    double leastCost;  // per unforced decision
    const char* name;
};

// In order of cost, the best level first.
inline constexpr std::array<SkillLevel, 6> SkillLevels{{
    {0.0, "master"},
    {0.1, "expert"},
    {1.5, "advanced"},
    {3.5, "intermediate"},
    {6.2, "beginner"},
    {15.7, "random"},
}};

constexpr const SkillLevel& skillLevelOf(double costPerUnforced)
{
    const SkillLevel* found = &SkillLevels.front();
    for (const SkillLevel& level : SkillLevels)
        if (costPerUnforced >= level.leastCost)
            found = &level;
    return *found;
}

} // namespace coach
