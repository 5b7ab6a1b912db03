/*
 * Rebuilds a past decision as a question by gathering the boxes fixed before it, and grades an
 * answer by valuing it and finding its place among the ranked choices at the same position.
 */
#include "core/coach/Exercise.h"

#include <cassert>

namespace coach {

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
    // Ranks count from 1, so the 0 below stands outside them: it is what an action missing from
    // the choices gets where asserts are compiled out.
    const std::optional<std::size_t> rank = strategy::rankOf(grade.ranked, grade.chosen);
    assert(rank.has_value());
    grade.rank = static_cast<int>(rank.value_or(0));
    return grade;
}

} // namespace coach
