#include "core/coach/Exercise.h"

#include <algorithm>
#include <cassert>

namespace coach {

namespace {

// A box, or a keep of the same faces whichever slots hold them: throwing
// either of two equal dice is one choice.
bool sameChoice(const strategy::Choice& a, const strategy::Choice& b)
{
    if (a.action.kind != b.action.kind)
        return false;
    return a.action.kind == strategy::ActionKind::Fix ? a.action.box == b.action.box : a.kept == b.kept;
}

} // namespace

Exercise exerciseOf(const std::vector<Decision>& decisions, std::size_t index)
{
    assert(index < decisions.size());
    Exercise exercise{decisions[index], {}};
    for (std::size_t before = 0; before < index; ++before)
        if (const Decision& made = decisions[before]; made.action.kind == strategy::ActionKind::Fix)
            exercise.fixedBefore.push_back({made.action.box, made.chosen.score});
    return exercise;
}

Grade gradeOf(const Valuation& valuation, const strategy::Position& position, const strategy::Action& action)
{
    Grade grade;
    grade.chosen = valuation.valueOf(position, action);
    grade.best = valuation.best(position);
    grade.ranked = valuation.choices(position);
    const auto found = std::ranges::find_if(grade.ranked, [&](const strategy::Choice& choice) {
        return sameChoice(choice, grade.chosen);
    });
    assert(found != grade.ranked.end());
    grade.rank = static_cast<int>(found - grade.ranked.begin()) + 1;
    return grade;
}

} // namespace coach
