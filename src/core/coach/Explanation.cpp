/*
 * Puts into English why one choice is worth more than another. The explainer ranks the choices at
 * a position, breaks the asked one and its rival down into expected points per box and bonus, and
 * builds a sentence from the pair. For that the differences are sorted by size, a few are picked
 * until they account for enough of the whole, and each is worded as seen from the choice the
 * sentence is about. Swapping the two choices therefore flips the signs.
 */
#include "core/coach/Explanation.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace coach {
namespace {

using strategy::ActionKind;
using strategy::Breakdown;
using strategy::Choice;
using strategy::sameChoice;

// A box by what its name means, since a sentence is read and said rather
// than matched against the sheet.
QString boxWords(int box)
{
    return QString::fromLatin1(game::boxMeaning(game::boxAt(box)));
}

// "Sixes (24) now", "keeping star 6 6", "keeping nothing". The star is
// named, as the windows show it as a star and a screen reader says it.
QString choiceWords(const Choice& choice)
{
    if (choice.action.kind == ActionKind::Fix)
        return QStringLiteral("%1 (%2) now").arg(boxWords(choice.action.box)).arg(choice.score);
    QStringList faces;
    for (int face = 1; face <= rules::FaceKinds; ++face)
        for (int i = 0; i < choice.kept[face]; ++i)
            faces << (face == rules::StarFace ? QStringLiteral("star") : QString::number(face));
    return QStringLiteral("keeping %1").arg(faces.isEmpty() ? QStringLiteral("nothing") : faces.join(QLatin1Char(' ')));
}

// Drops the sign, which the words around the figure carry: 2.34 and -2.34 both print as 2.3.
QString points(double value)
{
    return QString::number(std::abs(value), 'f', 1);
}

QString moreOrLess(double value)
{
    return value > 0 ? QStringLiteral("more") : QStringLiteral("less");
}

int percent(double chance)
{
    return static_cast<int>(std::lround(chance * 100));
}

QString differenceWords(const Difference& difference, const ExplainedChoice& mine, const ExplainedChoice& other)
{
    if (difference.box == Difference::Bonus) {
        // The rounded figures are compared because they are the ones printed: chances of 42.1% and
        // 42.4% would read "from 42% to 42%". The sign at the end comes from the points and not
        // from the way the chance moves, since the two are separate figures of the breakdown.
        const int mineChance = percent(mine.breakdown.bonusChance());
        const int otherChance = percent(other.breakdown.bonusChance());
        if (mineChance == otherChance)
            return QStringLiteral("the Number Section bonus expects %1 %2")
                .arg(points(difference.points), moreOrLess(difference.points));
        return QStringLiteral("the chance of the Number Section bonus %1 from %2% to %3% (%4%5)")
            .arg(mineChance < otherChance ? QStringLiteral("falls") : QStringLiteral("rises"))
            .arg(otherChance)
            .arg(mineChance)
            .arg(difference.points > 0 ? QStringLiteral("+") : QStringLiteral("-"), points(difference.points));
    }
    // Only the box that mine itself fixes scores now. Fixing Sixes for 24 against a keep that
    // expects 20.5 there gives "Sixes scores 3.5 more now", while the keep's own sentence says
    // "Sixes expects 3.5 less later".
    const bool scoredNow = mine.choice.action.kind == ActionKind::Fix && mine.choice.action.box == difference.box;
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(boxWords(difference.box), scoredNow ? QStringLiteral("scores") : QStringLiteral("expects"),
             points(difference.points), moreOrLess(difference.points),
             scoredNow ? QStringLiteral("now") : QStringLiteral("later"));
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// What mine does against other, or that it is the only choice there is.
QString sentenceOf(const ExplainedChoice& mine, const ExplainedChoice* other)
{
    QString sentence = capitalized(choiceWords(mine.choice));
    if (!other)
        return sentence + QStringLiteral(", the only choice.");
    sentence += QStringLiteral(" rather than %1: ").arg(choiceWords(other->choice));
    const std::vector<Difference> named = differencesThatMatter(mine.breakdown, other->breakdown);
    // With nothing named, no box and not the bonus reached leastNamed, as the first difference has
    // to pass no other test.
    if (named.empty())
        return sentence
             + QStringLiteral("every box and the bonus expect the same to within %1.")
                   .arg(DifferencesThatMatter.leastNamed);
    QStringList parts;
    for (const Difference& difference : named)
        parts << differenceWords(difference, mine, *other);
    return sentence + parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

} // namespace

std::vector<Difference> differencesThatMatter(const Breakdown& mine, const Breakdown& other, const SentenceRule& rule)
{
    std::vector<Difference> all;
    for (int box = 0; box < strategy::BoxCount; ++box)
        all.push_back({box, mine.boxes[box] - other.boxes[box]});
    all.push_back({Difference::Bonus, mine.bonus() - other.bonus()});
    double whole = 0;
    for (const Difference& difference : all)
        whole += difference.points;
    // The sort is stable so that equal sizes stay in box order, with the bonus last, and the same
    // two choices give the same sentence each time.
    std::stable_sort(all.begin(), all.end(), [](const Difference& a, const Difference& b) {
        return std::abs(a.points) > std::abs(b.points);
    });

    std::vector<Difference> named;
    double explained = 0;
    // What would stay unexplained if this much more were named. It is taken by size, so naming too
    // much counts like naming too little.
    const auto unexplained = [&](double more) { return std::abs(whole - explained - more); };
    // With differences of -6, +4 and -1.5 the whole is -3.5, and up to 0.7 may stay unexplained.
    // Naming -6 leaves 2.5, adding +4 leaves 1.5, and adding -1.5 leaves 0, so all three are
    // named.
    while (static_cast<int>(named.size()) < rule.mostNamed
           && (named.empty() || unexplained(0) > (1 - rule.explainedShare) * std::abs(whole))) {
        const auto next = std::ranges::find_if(all, [&](const Difference& difference) {
            return std::abs(difference.points) >= rule.leastNamed
                && (named.empty() || unexplained(difference.points) < unexplained(0));
        });
        if (next == all.end())
            break;
        named.push_back(*next);
        explained += next->points;
        // Erasing keeps the rest sorted, so the next search again meets the largest first. It
        // comes last because it ends the use of the iterator.
        all.erase(next);
    }
    return named;
}

bool Explanation::chosenIsBest() const
{
    return sameChoice(chosen.choice, best.choice);
}

// The pointer leads into this explanation, so it holds only while the explanation stays alive and
// in place.
const ExplainedChoice* Explanation::weighedAgainst() const
{
    if (!chosenIsBest())
        return &best;
    return nextBest ? &*nextBest : nullptr;
}

QString bandName(int band)
{
    const rules::BonusBand& bonusBand = rules::BonusBands[band];
    return bonusBand.high == rules::Unbounded ? QStringLiteral("%1-").arg(bonusBand.low)
                                              : QStringLiteral("%1-%2").arg(bonusBand.low).arg(bonusBand.high);
}

Explainer::Explainer(const strategy::StateTable& table, const strategy::BreakdownTable& breakdowns)
    : m_table(table)
    , m_breakdowns(breakdowns)
{}

std::optional<Explanation> Explainer::explain(const strategy::Position& position,
                                              const strategy::Action& action) const
{
    const strategy::TurnPlan plan(m_table, position.fixed, position.numberTotal, position.velmoTotal);
    const std::vector<Choice> choices = plan.choices(position.dice, position.rollsLeft);
    Choice asked{action};
    // A rethrow is looked up by the faces it keeps: different slots can keep the same faces, as
    // either 3 of a pair does, and the list need not hold the slots the player marked.
    if (action.kind == ActionKind::Rethrow)
        asked.kept = strategy::keptFaces(position.dice, action);
    const std::optional<std::size_t> rank = strategy::rankOf(choices, asked);
    if (!rank)
        return std::nullopt;
    // The rank counts from 1, the list from 0.
    const Choice& found = choices[*rank - 1];

    const strategy::TurnBreakdown turn(m_table, m_breakdowns, position.fixed, position.numberTotal);
    const auto explained = [&](const Choice& choice) {
        return ExplainedChoice{choice, turn.of(position.dice, position.rollsLeft, choice.action), {}};
    };
    Explanation explanation{position, explained(found), explained(choices.front()), std::nullopt};
    // The slots the player threw, which may differ from advise's for the same faces kept.
    explanation.chosen.choice.action = action;
    if (!explanation.chosenIsBest()) {
        explanation.chosen.sentence = sentenceOf(explanation.chosen, &explanation.best);
        explanation.best.sentence = sentenceOf(explanation.best, &explanation.chosen);
        return explanation;
    }
    // The next best has to be in place before weighedAgainst is asked below. With a single choice
    // it stays empty, weighedAgainst gives null, and the sentence says that it is the only choice.
    if (choices.size() > 1) {
        explanation.nextBest = explained(choices[1]);
        explanation.nextBest->sentence = sentenceOf(*explanation.nextBest, &explanation.chosen);
    }
    explanation.chosen.sentence = sentenceOf(explanation.chosen, explanation.weighedAgainst());
    explanation.best.sentence = explanation.chosen.sentence;
    return explanation;
}

} // namespace coach
