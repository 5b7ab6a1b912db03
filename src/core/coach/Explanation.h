#pragma once

#include "core/strategy/Advice.h"
#include "core/strategy/Breakdown.h"

#include <QString>

#include <optional>
#include <vector>

namespace coach {

// Which differences between two choices a sentence names. The differences
// are those of each box's expected score and of the expected bonus; they
// add up to the difference of the expected totals. The largest comes first,
// whatever its sign; then the largest of those that bring the sum named
// closer to the whole, until it is the whole but for a fifth: the sentence
// says where the points go, not every crumb. So a loss partly made up by a
// gain names both, and a small gain among the losses that make a cost is
// passed over for the next loss. At most three, so that it stays one
// sentence a screen reader can say in a breath, and none under a twentieth
// of a point, which prints as nothing.
struct SentenceRule
{
    double explainedShare{};
    int mostNamed{};
    double leastNamed{};
};

inline constexpr SentenceRule DifferencesThatMatter{0.8, 3, 0.05};

// One box's or the bonus's difference in expected points.
struct Difference
{
    static constexpr int Bonus = -1;

    int box{Bonus};  // by engine index, or Bonus
    double points{};
};

// The differences the rule names, largest first.
std::vector<Difference> differencesThatMatter(const strategy::Breakdown& mine, const strategy::Breakdown& other,
                                              const SentenceRule& rule = DifferencesThatMatter);

// A choice and what it leads to, playing on at best, with one sentence that
// names how it differs from the choice it is weighed against.
struct ExplainedChoice
{
    strategy::Choice choice{};  // with the expected final total advise gives it
    strategy::Breakdown breakdown{};
    QString sentence;
};

// The choice made at a position and the best one. Each is weighed against
// the other; when the choice made is the best, both are weighed against the
// next best, so that the sentence still says why it is best.
struct Explanation
{
    strategy::Position position{};
    ExplainedChoice chosen{};
    ExplainedChoice best{};
    // When the choice made is the best and another is there, weighed
    // against the best.
    std::optional<ExplainedChoice> nextBest;

    bool chosenIsBest() const;
    // What the choice made is weighed against: the best, or the next best
    // when it is the best itself; none when it is the only choice.
    const ExplainedChoice* weighedAgainst() const;
};

// The band of rules::BonusBands as the explanation names it: "63-70", "79-".
QString bandName(int band);

// Explains choices from the strategy table and its breakdown; both must
// outlive it. An explanation is one turn's work.
class Explainer
{
public:
    Explainer(const strategy::StateTable& table, const strategy::BreakdownTable& breakdowns);

    // Nothing when the action is no choice at the position: a box fixed
    // already, a keep with no roll left or that throws no die. The
    // breakdowns must hold the states after the position's turn.
    std::optional<Explanation> explain(const strategy::Position& position, const strategy::Action& action) const;

private:
    const strategy::StateTable& m_table;
    const strategy::BreakdownTable& m_breakdowns;
};

} // namespace coach
