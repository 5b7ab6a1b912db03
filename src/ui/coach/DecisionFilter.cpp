/*
 * Steps through a game's decisions by index, either over the list shown or from mistake to
 * mistake. The constructor builds both lists once in ascending order, which the binary searches in
 * every lookup rely on.
 */
#include "ui/coach/DecisionFilter.h"

#include <algorithm>

namespace coach_view {

namespace {

std::optional<int> firstAfter(const std::vector<int>& decisions, int decision)
{
    // The decision itself need not be in the list: in {3, 8}, both 3 and 5 lead to 8.
    const auto after = std::ranges::upper_bound(decisions, decision);
    return after == decisions.end() ? std::nullopt : std::optional<int>(*after);
}

std::optional<int> lastBefore(const std::vector<int>& decisions, int decision)
{
    const auto before = std::ranges::lower_bound(decisions, decision);
    return before == decisions.begin() ? std::nullopt : std::optional<int>(*(before - 1));
}

} // namespace

DecisionFilter::DecisionFilter(const std::vector<coach::Decision>& decisions)
{
    for (std::size_t index = 0; index < decisions.size(); ++index) {
        m_all.push_back(static_cast<int>(index));
        if (isMistake(decisions[index]))
            m_mistakes.push_back(static_cast<int>(index));
    }
}

bool DecisionFilter::isMistake(const coach::Decision& decision)
{
    // Relies on the classes being ordered by severity, so a blunder counts too.
    return decision.decisionClass() >= coach::DecisionClass::Mistake;
}

void DecisionFilter::setMistakesOnly(bool mistakesOnly)
{
    m_mistakesOnly = mistakesOnly;
}

int DecisionFilter::placeOf(int decision) const
{
    const auto found = std::ranges::lower_bound(shown(), decision);
    return found != shown().end() && *found == decision ? static_cast<int>(found - shown().begin()) : -1;
}

std::optional<int> DecisionFilter::shownBeside(int decision, int delta) const
{
    const std::vector<int>& decisions = shown();
    if (decisions.empty())
        return std::nullopt;
    // With {3, 8, 12} shown, 8 and a delta of 1 give 12, and 12 stays at 12. From 5, which is not
    // shown, only the delta's sign matters: -1 gives 3 and 1 gives 8. From 1, going back finds
    // nothing and falls to the first, 3.
    const int place = placeOf(decision);
    if (place < 0)
        return delta < 0 ? lastBefore(decisions, decision).value_or(decisions.front())
                         : firstAfter(decisions, decision).value_or(decisions.back());
    return decisions[static_cast<std::size_t>(std::clamp(place + delta, 0, static_cast<int>(decisions.size()) - 1))];
}

std::optional<int> DecisionFilter::nextMistake(int decision) const
{
    // Searches the mistakes whatever list is shown, and gives nothing past the last one instead of
    // stopping there.
    return firstAfter(m_mistakes, decision);
}

std::optional<int> DecisionFilter::previousMistake(int decision) const
{
    return lastBefore(m_mistakes, decision);
}

} // namespace coach_view
