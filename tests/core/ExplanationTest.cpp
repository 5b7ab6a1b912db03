#include "support/WholeGameTable.h"

#include "core/coach/Explanation.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using coach::Difference;
using coach::Explanation;
using strategy::Action;
using strategy::ActionKind;
using strategy::Breakdown;
using strategy::Position;

int boxNamed(const char* name)
{
    return *game::boxNamed(name);
}

Action scoring(const char* box)
{
    return {ActionKind::Fix, {}, boxNamed(box)};
}

// Throws these slots again.
Action throwing(std::initializer_list<int> thrown)
{
    Action action{ActionKind::Rethrow, {}, 0};
    for (const int slot : thrown)
        action.rethrow[slot] = true;
    return action;
}

// A breakdown that differs from an empty one by these points, the bonus
// given as its chance of the 35 band.
Breakdown differing(std::initializer_list<std::pair<const char*, double>> boxes, double bonusChance = 0)
{
    Breakdown breakdown;
    for (const auto& [name, points] : boxes)
        breakdown.boxes[boxNamed(name)] = points;
    breakdown.bandChances[0] = bonusChance;
    return breakdown;
}

struct RuleCase
{
    const char* what;
    Breakdown mine;
    std::vector<int> named;  // boxes, or Difference::Bonus
};

// The largest difference is named, then the largest that bring the sum
// named closer to the difference in expected totals, until it is all but a
// fifth of it; at most three and none under 0.05.
TEST(DifferencesThatMatter, AreTheLargestThatExplainMostOfTheCost)
{
    constexpr int Bonus = Difference::Bonus;
    const RuleCase cases[] = {
        {"one difference explains nearly all", differing({{"Sixes", -6}, {"CHAOS", 0.5}}), {boxNamed("Sixes")}},
        {"a bonus lost, partly made up by a box",
         differing({{"CHAOS", 3.1}, {"Sixes", -0.3}}, -9.6 / 35),
         {Bonus, boxNamed("CHAOS")}},
        {"five small losses: three named at most",
         differing({{"Star", -1}, {"Dues", -1}, {"Trys", -1}, {"Fours", -1}, {"Fives", -1}}),
         {boxNamed("Star"), boxNamed("Dues"), boxNamed("Trys")}},
        {"two that cancel out, both named",
         differing({{"Fives", 5}, {"Sixes", -5.05}}),
         {boxNamed("Sixes"), boxNamed("Fives")}},
        {"a gain among the losses passed over for the next loss",
         differing({{"Full House Same Color", -2.4}, {"Flush", 1.1}, {"Sixes", -1.0}, {"VELMOS", -0.8}}, -1.1 / 35),
         {boxNamed("Full House Same Color"), Bonus}},
        {"nothing large enough to print", differing({{"Fives", 0.04}, {"VELMOS", -0.04}}), {}},
        {"a hundredth short of the share: one more",
         differing({{"Straight", -7.9}, {"Flush", -2.1}}),
         {boxNamed("Straight"), boxNamed("Flush")}},
    };
    for (const RuleCase& c : cases) {
        std::vector<int> named;
        for (const Difference& difference : coach::differencesThatMatter(c.mine, Breakdown{}))
            named.push_back(difference.box);
        EXPECT_EQ(named, c.named) << c.what;
    }
}

// The figures a bonus phrase prints: the chances before and after, and the
// points the bonus expects more or less.
struct BonusPhrase
{
    int from{};
    int to{};
    QString points;
};

std::optional<BonusPhrase> bonusPhraseIn(const QString& sentence)
{
    static const QRegularExpression phrase(
        QStringLiteral("the chance of the Number Section bonus (?:falls|rises) from (\\d+)% to (\\d+)% \\(([-+]\\d+\\.\\d)\\)"));
    const QRegularExpressionMatch match = phrase.match(sentence);
    if (!match.hasMatch())
        return std::nullopt;
    return BonusPhrase{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3)};
}

int percent(double chance)
{
    return static_cast<int>(std::lround(chance * 100));
}

Explanation explain(const Position& position, const Action& action)
{
    const std::optional<Explanation> explanation =
        coach::Explainer(wholeGameTable(), wholeGameBreakdown()).explain(position, action);
    EXPECT_TRUE(explanation);
    return explanation.value_or(Explanation{});
}

// Three sixes scored as Sixes on a new game's first roll, where keeping them
// is best: each choice expects what advise says, is weighed against the
// other, and the bonus phrase prints the two choices' own figures.
TEST(Explainer, WeighsTheChoiceMadeAndTheBestAgainstEachOther)
{
    const Position position{strategy::NoBoxes, 0, 0, {{6, 6, 6, 3, 2}}, 2};
    const Explanation explanation = explain(position, scoring("Sixes"));
    const std::vector<strategy::Choice> advice = strategy::advise(wholeGameTable(), position);
    const auto sixes = std::ranges::find(advice, scoring("Sixes"), &strategy::Choice::action);
    ASSERT_NE(sixes, advice.end());
    EXPECT_EQ(explanation.chosen.choice.expectedTotal, sixes->expectedTotal);
    EXPECT_EQ(explanation.best.choice.expectedTotal, advice.front().expectedTotal);
    EXPECT_FALSE(explanation.chosenIsBest());
    for (const coach::ExplainedChoice* choice : {&explanation.chosen, &explanation.best})
        EXPECT_NEAR(choice->breakdown.points(), choice->choice.expectedTotal, 0.01);

    EXPECT_TRUE(explanation.chosen.sentence.startsWith(QStringLiteral("Sixes (18) now rather than keeping 6 6 6: ")))
        << qPrintable(explanation.chosen.sentence);
    EXPECT_TRUE(explanation.best.sentence.startsWith(QStringLiteral("Keeping 6 6 6 rather than Sixes (18) now: ")))
        << qPrintable(explanation.best.sentence);
    const std::optional<BonusPhrase> lost = bonusPhraseIn(explanation.chosen.sentence);
    ASSERT_TRUE(lost) << qPrintable(explanation.chosen.sentence);
    EXPECT_EQ(lost->from, percent(explanation.best.breakdown.bonusChance()));
    EXPECT_EQ(lost->to, percent(explanation.chosen.breakdown.bonusChance()));
    EXPECT_EQ(lost->points,
              QString::number(explanation.chosen.breakdown.bonus() - explanation.best.breakdown.bonus(), 'f', 1));
    const std::optional<BonusPhrase> won = bonusPhraseIn(explanation.best.sentence);
    ASSERT_TRUE(won);
    EXPECT_EQ(won->from, lost->to);
    EXPECT_EQ(won->to, lost->from);
}

// The best choice made is weighed against the next best, so that its
// sentence still says why it is best; the player's own slots are kept.
TEST(Explainer, WeighsTheBestChoiceMadeAgainstTheNextBest)
{
    const Position position{strategy::NoBoxes, 0, 0, {{6, 6, 6, 3, 2}}, 2};
    const std::vector<strategy::Choice> advice = strategy::advise(wholeGameTable(), position);
    const Explanation explanation = explain(position, advice.front().action);
    EXPECT_TRUE(explanation.chosenIsBest());
    EXPECT_EQ(explanation.chosen.sentence, explanation.best.sentence);
    const Explanation nextBest = explain(position, advice[1].action);
    EXPECT_EQ(explanation.chosen.sentence, nextBest.best.sentence);
    // What the sentence weighs it against is there to be shown beside it.
    ASSERT_EQ(explanation.weighedAgainst(), &*explanation.nextBest);
    EXPECT_EQ(explanation.nextBest->choice.expectedTotal, advice[1].expectedTotal);
    EXPECT_EQ(explanation.nextBest->breakdown.boxes, nextBest.chosen.breakdown.boxes);
    EXPECT_EQ(explanation.nextBest->breakdown.bandChances, nextBest.chosen.breakdown.bandChances);
    EXPECT_EQ(explanation.nextBest->sentence, nextBest.chosen.sentence);
    EXPECT_FALSE(nextBest.nextBest) << "only the best choice made is weighed against the next best";
    EXPECT_EQ(nextBest.weighedAgainst(), &nextBest.best);
    const strategy::BoxMask lastBoxOpen = strategy::AllBoxes & ~strategy::boxBit(boxNamed("VELMOS"));
    EXPECT_EQ(explain({lastBoxOpen, 63, 300, {{6, 6, 2, 6, 3}}, 0}, scoring("VELMOS")).weighedAgainst(), nullptr)
        << "the only choice is weighed against none";

    // The three sixes kept by throwing the first of four and the 3, where
    // advise would throw the last.
    const Position fourSixes{strategy::NoBoxes, 0, 0, {{6, 6, 6, 3, 6}}, 2};
    const Explanation otherSlots = explain(fourSixes, throwing({1, 4}));
    EXPECT_EQ(otherSlots.chosen.choice.action, throwing({1, 4}));
    EXPECT_EQ(otherSlots.chosen.choice.kept[6], 3);
    EXPECT_TRUE(otherSlots.chosen.sentence.startsWith(QStringLiteral("Keeping 6 6 6 rather than ")));
}

struct SentenceCase
{
    const char* what;
    Position position;
    Action action;
    const char* sentence;  // a regular expression for the chosen's
};

// Heads and phrases as the player reads them.
TEST(Explainer, SaysWhatEachChoiceDoes)
{
    const strategy::BoxMask lastBoxOpen = strategy::AllBoxes & ~strategy::boxBit(boxNamed("VELMOS"));
    const SentenceCase cases[] = {
        {"the last box, no roll left", {lastBoxOpen, 63, 300, {{6, 6, 2, 6, 3}}, 0}, scoring("VELMOS"),
         "^VELMOS \\(0\\) now, the only choice\\.$"},
        {"a box by what its name means", {strategy::NoBoxes, 0, 0, {{6, 1, 3, 4, 5}}, 0}, scoring("Tow Pair Same Color"),
         "^Two Pair Same Color \\(0\\) now rather than [^:]+: Two Pair Same Color scores [0-9.]+ less now"},
        {"throwing everything", {strategy::NoBoxes, 0, 0, {{6, 1, 3, 4, 2}}, 2}, throwing({1, 2, 3, 4, 5}),
         "^Keeping nothing rather than "},
        {"the star by its name", {strategy::NoBoxes, 0, 0, {{1, 1, 6, 4, 2}}, 2}, throwing({4, 5}),
         "^Keeping star star 6 rather than "},
        {"a box later, against one now", {strategy::NoBoxes, 0, 0, {{6, 6, 6, 6, 2}}, 1}, scoring("Sixes"),
         "^Sixes \\(24\\) now rather than keeping 6 6 6 6: VELMOS expects [0-9.]+ less later\\.$"},
    };
    for (const SentenceCase& c : cases) {
        const QString sentence = explain(c.position, c.action).chosen.sentence;
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.sentence)).match(sentence).hasMatch())
            << c.what << ": " << qPrintable(sentence);
    }
}

// What is no choice at the position is not explained.
TEST(Explainer, ExplainsNoActionThatIsNoChoice)
{
    const coach::Explainer explainer(wholeGameTable(), wholeGameBreakdown());
    const strategy::BoxMask sixesFixed = strategy::boxBit(boxNamed("Sixes"));
    EXPECT_FALSE(explainer.explain({sixesFixed, 18, 0, {{6, 6, 6, 3, 2}}, 1}, scoring("Sixes")));
    EXPECT_FALSE(explainer.explain({sixesFixed, 18, 0, {{6, 6, 6, 3, 2}}, 0}, throwing({4, 5})));
    EXPECT_FALSE(explainer.explain({sixesFixed, 18, 0, {{6, 6, 6, 3, 2}}, 1}, throwing({})));
}

TEST(Explainer, NamesTheBandsByTheirTotals)
{
    EXPECT_EQ(coach::bandName(0), QStringLiteral("63-70"));
    EXPECT_EQ(coach::bandName(1), QStringLiteral("71-78"));
    EXPECT_EQ(coach::bandName(2), QStringLiteral("79-"));
}

} // namespace
