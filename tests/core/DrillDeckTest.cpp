// The drill deck without a disk: the schedule, what is due, the merge of two
// copies' decks, and the deck's JSON with the ways it can be damaged.
#include "support/ScoresTestSupport.h"

#include "core/coach/DrillDeck.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using coach::Card;
using coach::CardKey;
using coach::Deck;
using coach::DeckRecord;
using coach::history_index::Stamp;

const QDate Day0(2026, 3, 1);

Card newCard(const QString& file, int turn, int roll, double cost)
{
    Card card;
    card.key = {file, turn, roll};
    card.cost = cost;
    return card;
}

// One answer, on a day counted from Day0, and the card as it is then.
struct Step
{
    int day;
    bool right;
    int stage;
    int dueDay;
};

struct ScheduleCase
{
    const char* label;
    std::vector<Step> steps;
};

class Schedule : public testing::TestWithParam<ScheduleCase>
{};

// A right answer moves the card up a stage, each stage waiting twice as long
// as the one below it up to the last; a wrong one sends it back to the
// first, due the next day.
TEST_P(Schedule, MovesTheCardAsItsAnswersSay)
{
    Card card = newCard(QStringLiteral("game.json"), 3, 2, 4.5);
    EXPECT_TRUE(card.isNew());
    EXPECT_TRUE(card.isDueOn(Day0));
    int right = 0;
    int answers = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(testing::Message() << "answer on day " << step.day);
        card = coach::answered(card, step.right, Day0.addDays(step.day));
        right += step.right ? 1 : 0;
        EXPECT_EQ(card.stage, step.stage);
        EXPECT_EQ(Day0.daysTo(card.due), step.dueDay);
        EXPECT_EQ(card.answers, ++answers);
        EXPECT_EQ(card.right, right);
        EXPECT_FALSE(card.isDueOn(Day0.addDays(step.dueDay - 1)));
        EXPECT_TRUE(card.isDueOn(Day0.addDays(step.dueDay)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    DrillDeck, Schedule,
    testing::Values(
        ScheduleCase{"RightOnce", {{0, true, 2, 2}}},
        ScheduleCase{"WrongOnce", {{0, false, 1, 1}}},
        ScheduleCase{"RightEveryTimeUpToTheLastStage",
                     {{0, true, 2, 2}, {2, true, 3, 6}, {6, true, 4, 14}, {14, true, 5, 30}, {30, true, 5, 46}}},
        ScheduleCase{"WrongAfterRightGoesBackToTheStart", {{0, true, 2, 2}, {2, true, 3, 6}, {6, false, 1, 7}, {7, true, 2, 9}}},
        ScheduleCase{"WrongTwiceThenRight", {{0, false, 1, 1}, {1, false, 1, 2}, {2, true, 2, 4}}},
        ScheduleCase{"AnsweredLateWaitsFromTheDayOfTheAnswer", {{0, true, 2, 2}, {10, true, 3, 14}}}),
    scores_test::ByLabel{});

// An answer is right when it is no mistake: exact, or within the
// inaccuracy band.
TEST(DrillDeck, AnAnswerIsRightBelowTheLeastMistake)
{
    const std::map<double, bool> cases{{0.0, true}, {0.009, true}, {0.5, true}, {1.999, true},
                                       {2.0, false}, {9.99, false}, {10.0, false}, {40.0, false}};
    for (const auto& [cost, right] : cases)
        EXPECT_EQ(coach::isRightAnswer(cost), right) << cost;
    EXPECT_EQ(coach::CardLeastCost, 2.0);
}

// A deck of three records: costs 12, 3 and 7 due now, 20 not due before day 5.
Deck threeRecords()
{
    Deck deck;
    Card later = newCard(QStringLiteral("b.json"), 2, 1, 20.0);
    later = coach::answered(later, true, Day0.addDays(3));
    deck.records[QStringLiteral("a.json")] = {{100, 1}, {newCard(QStringLiteral("a.json"), 1, 1, 12.0),
                                                         newCard(QStringLiteral("a.json"), 4, 3, 3.0)}};
    deck.records[QStringLiteral("b.json")] = {{200, 2}, {later, newCard(QStringLiteral("b.json"), 9, 2, 7.0)}};
    deck.records[QStringLiteral("c.json")] = {{300, 3}, {}};
    return deck;
}

std::vector<double> costsOf(const std::vector<Card>& cards)
{
    std::vector<double> costs;
    for (const Card& card : cards)
        costs.push_back(card.cost);
    return costs;
}

// The due cards come the costliest first, at most as many as asked; a
// card answered waits for its day.
TEST(DrillDeck, DealsTheDueCardsTheCostliestFirst)
{
    const Deck deck = threeRecords();
    EXPECT_EQ(deck.cardCount(), 4u);
    EXPECT_EQ(costsOf(coach::dueCards(deck, Day0)), (std::vector<double>{12.0, 7.0, 3.0}));
    EXPECT_EQ(costsOf(coach::dueCards(deck, Day0, 2)), (std::vector<double>{12.0, 7.0}));
    EXPECT_EQ(coach::nextDueDay(deck, Day0), Day0.addDays(5));
    EXPECT_EQ(costsOf(coach::dueCards(deck, Day0.addDays(5))), (std::vector<double>{20.0, 12.0, 7.0, 3.0}));
    EXPECT_EQ(coach::nextDueDay(deck, Day0.addDays(5)), std::nullopt);
}

// An answer moves its card where the deck still has it; one whose record
// went with its cards changes nothing.
TEST(DrillDeck, AnAnswerMovesItsCardIfTheDeckStillHasIt)
{
    Deck deck = threeRecords();
    coach::apply(deck, {{QStringLiteral("a.json"), 4, 3}, false, Day0});
    const Card* answered = deck.find({QStringLiteral("a.json"), 4, 3});
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered->answers, 1);
    EXPECT_EQ(answered->due, Day0.addDays(1));

    const Deck before = deck;
    coach::apply(deck, {{QStringLiteral("gone.json"), 1, 1}, true, Day0});
    coach::apply(deck, {{QStringLiteral("a.json"), 5, 1}, true, Day0});
    EXPECT_EQ(deck, before);
}

// A record as one deck knows it: its stamp's time, and the answers its one card had.
struct Entry
{
    qint64 modified;
    int answers;
};

struct MergeCase
{
    const char* label;
    std::optional<Entry> stored;
    std::optional<Entry> known;
    std::optional<qint64> now;  // the record's time now; none when it is gone
    std::optional<int> answers; // of the card merged; none when the record is left out
};

class Merge : public testing::TestWithParam<MergeCase>
{};

// Each record is taken as it now stands: the stored entry, which holds the
// other copy's answers, when it is current, else the known one when that
// is; a record that is gone is left out.
TEST_P(Merge, TakesEachRecordAsItNowStands)
{
    const MergeCase& merge = GetParam();
    const QString file = QStringLiteral("game.json");
    const auto deckOf = [&](const std::optional<Entry>& entry) {
        Deck deck;
        if (entry) {
            Card card = newCard(file, 5, 1, 6.0);
            for (int answer = 0; answer < entry->answers; ++answer)
                card = coach::answered(card, true, Day0);
            deck.records[file] = {{100, entry->modified}, {card}};
        }
        return deck;
    };
    const Deck result = coach::merged(deckOf(merge.stored), deckOf(merge.known), [&](const QString& name) {
        EXPECT_EQ(name, file);
        return merge.now ? std::optional<Stamp>({100, *merge.now}) : std::nullopt;
    });
    ASSERT_EQ(result.records.size(), merge.answers ? 1u : 0u);
    if (merge.answers) {
        EXPECT_EQ(result.records.begin()->second.cards.front().answers, *merge.answers);
    }
}

INSTANTIATE_TEST_SUITE_P(
    DrillDeck, Merge,
    testing::Values(MergeCase{"OnlyKnownHere", std::nullopt, Entry{1, 2}, 1, 2},
                    MergeCase{"OnlyStored", Entry{1, 3}, std::nullopt, 1, 3},
                    MergeCase{"BothCurrentTakesTheStoredAnswers", Entry{1, 3}, Entry{1, 2}, 1, 3},
                    MergeCase{"StoredStaleKnownCurrent", Entry{1, 3}, Entry{2, 2}, 2, 2},
                    MergeCase{"KnownStaleStoredCurrent", Entry{2, 3}, Entry{1, 2}, 2, 3},
                    MergeCase{"NeitherCurrentKeepsTheStored", Entry{1, 3}, Entry{2, 2}, 3, 3},
                    MergeCase{"GoneRecordIsLeftOut", Entry{1, 3}, Entry{1, 2}, std::nullopt, std::nullopt}),
    scores_test::ByLabel{});

// Everything a deck holds comes back from its file: new cards and answered
// ones, records without cards, stamps to the nanosecond.
TEST(DrillDeck, ComesBackWholeFromItsJson)
{
    Deck deck = threeRecords();
    deck.records[QStringLiteral("c.json")].stamp = {4096, 1'764'576'000'123'456'789};
    const Deck read = coach::deckFromJson(coach::toJson(deck), QStringLiteral("drills.json"));
    EXPECT_EQ(read, deck);
}

struct DamageCase
{
    const char* label;
    QByteArray json;
    const char* problem;
};

class DamagedDeck : public testing::TestWithParam<DamageCase>
{};

// A damaged deck is named with the first thing wrong in it.
TEST_P(DamagedDeck, IsNamedWithWhatIsWrong)
{
    try {
        coach::deckFromJson(GetParam().json, QStringLiteral("drills.json"));
        FAIL() << "read as a deck";
    } catch (const coach::RecordError& error) {
        EXPECT_EQ(error.file(), QStringLiteral("drills.json"));
        EXPECT_TRUE(error.problem().contains(QLatin1String(GetParam().problem)))
            << error.problem().toStdString() << "\nwants: " << GetParam().problem;
    }
}

QByteArray deckWith(const QByteArray& records, const QByteArray& schedule = "")
{
    return R"({"format":"velmo-dice drill deck","version":1,"records":[)" + records + R"(],"schedule":[)" + schedule
           + "]}";
}

// A record of one file, its cards given as turn, roll and cost.
QByteArray recordWith(const QByteArray& cards, const QByteArray& file = "\"g.json\"")
{
    return R"({"file":)" + file + R"(,"size":10,"modified":"77","cards":[)" + cards + "]}";
}

// A deck of one record with one card, turn 1, roll 1, and its schedule.
QByteArray scheduledWith(const QByteArray& schedule)
{
    return deckWith(recordWith("1,1,3"), schedule);
}

INSTANTIATE_TEST_SUITE_P(
    DrillDeck, DamagedDeck,
    testing::Values(
        DamageCase{"NotJson", "{\"format\":", "not JSON ("},
        DamageCase{"NoDeck", R"({"format":"velmo-dice game record","version":1})", "not a drill deck"},
        DamageCase{"OtherVersion", R"({"format":"velmo-dice drill deck","version":2,"records":[]})",
                   "version 2, where this program reads version 1"},
        DamageCase{"RecordsNoList", R"({"format":"velmo-dice drill deck","version":1,"records":{}})",
                   "the deck has a \"records\" that is no list"},
        DamageCase{"NoSchedule", R"({"format":"velmo-dice drill deck","version":1,"records":[]})",
                   "the deck has no \"schedule\""},
        DamageCase{"RecordNoObject", deckWith("3"), "record 1 is not an object"},
        DamageCase{"RecordWithoutFile", deckWith(R"({"size":1,"modified":"1","cards":[]})"), "record 1 has no \"file\""},
        DamageCase{"FileWithAPath", deckWith(recordWith("", "\"../g.json\"")),
                   "record 1 names \"../g.json\", which is no record's file name"},
        DamageCase{"FileNamedTwice", deckWith(recordWith("") + "," + recordWith("")),
                   "record 2 names \"g.json\", named before"},
        DamageCase{"ModifiedNoNumber", deckWith(R"({"file":"g.json","size":1,"modified":"x","cards":[]})"),
                   "record 1 has a \"modified\" that is no whole number"},
        DamageCase{"NegativeSize", deckWith(R"({"file":"g.json","size":-1,"modified":"1","cards":[]})"),
                   "record 1 has a \"size\" that is no whole number"},
        DamageCase{"CardsNotInThrees", deckWith(recordWith("1,1")),
                   "record 1 has \"cards\" that are not in threes of turn, roll and cost"},
        DamageCase{"TurnOutOfRange", deckWith(recordWith("1,1,3,16,1,3")),
                   "card 2 of record 1 has a \"turn\" that is no whole number from 1 to 15"},
        DamageCase{"RollOutOfRange", deckWith(recordWith("1,0,3")), "has a \"roll\" that is no whole number from 1 to 3"},
        DamageCase{"CostOfNoCard", deckWith(recordWith("1,1,1.5")), "has a \"cost\" that is no number from 2 to 1000"},
        DamageCase{"CostNoNumber", deckWith(recordWith("1,1,\"3\"")), "card 1 of record 1 has a \"cost\""},
        DamageCase{"DecisionTwice", deckWith(recordWith("4,2,3,4,2,5")), "record 1 holds turn 4, roll 2 twice"},
        DamageCase{"ScheduleOfNoCard",
                   scheduledWith(R"({"file":"g.json","turn":2,"roll":1,"stage":2,"due":"2026-03-03","answers":1,"right":1})"),
                   "schedule entry 1 names a card the deck does not hold"},
        DamageCase{"ScheduledTwice",
                   scheduledWith(R"({"file":"g.json","turn":1,"roll":1,"stage":2,"due":"2026-03-03","answers":1,"right":1},)"
                                 R"({"file":"g.json","turn":1,"roll":1,"stage":2,"due":"2026-03-03","answers":1,"right":1})"),
                   "schedule entry 2 names a card scheduled before"},
        DamageCase{"MoreRightThanAnswers",
                   scheduledWith(R"({"file":"g.json","turn":1,"roll":1,"stage":2,"due":"2026-03-03","answers":1,"right":2})"),
                   "schedule entry 1 has a \"right\" that is no whole number from 0 to 1"},
        DamageCase{"StageOutOfRange",
                   scheduledWith(R"({"file":"g.json","turn":1,"roll":1,"stage":6,"due":"2026-03-03","answers":1,"right":1})"),
                   "has a \"stage\" that is no whole number from 1 to 5"},
        DamageCase{"DueNoDate",
                   scheduledWith(R"({"file":"g.json","turn":1,"roll":1,"stage":2,"due":"soon","answers":1,"right":1})"),
                   "has a \"due\" that is no date"},
        DamageCase{"ScheduleWithoutStage",
                   scheduledWith(R"({"file":"g.json","turn":1,"roll":1,"due":"2026-03-03","answers":1,"right":1})"),
                   "schedule entry 1 has no \"stage\""}),
    scores_test::ByLabel{});

} // namespace
