#pragma once

#include "core/coach/Decision.h"

#include <optional>
#include <vector>

namespace coach_view {

// Which of a game's decisions a review shows in its list and its graph:
// every one, or the mistakes and blunders alone; and the way from one
// decision to the next shown, or to the next mistake or blunder. Decisions
// go by their index in the game.
class DecisionFilter
{
public:
    explicit DecisionFilter(const std::vector<coach::Decision>& decisions);

    void setMistakesOnly(bool mistakesOnly);
    bool mistakesOnly() const { return m_mistakesOnly; }
    bool hasMistakes() const { return !m_mistakes.empty(); }

    // The decisions shown, in the game's order.
    const std::vector<int>& shown() const { return m_mistakesOnly ? m_mistakes : m_all; }
    // The place of the decision among those shown, or -1.
    int placeOf(int decision) const;
    // The decision shown delta places from the given one, stopping at the
    // first and the last; from one not shown, the nearest shown that way.
    std::optional<int> shownBeside(int decision, int delta) const;
    // The next mistake or blunder after the decision, and the one before it.
    std::optional<int> nextMistake(int decision) const;
    std::optional<int> previousMistake(int decision) const;

    static bool isMistake(const coach::Decision& decision);

private:
    std::vector<int> m_all;
    std::vector<int> m_mistakes;
    bool m_mistakesOnly{};
};

} // namespace coach_view
