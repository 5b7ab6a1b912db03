// The drill deck made from real records and kept on a real disk: the cards
// of the costly decisions, a record changed or removed, the exercise of a
// card, and a session's answers under what can stand in the deck's place,
// damaged contents and a full disk.
#include "ReviewedRecord.h"
#include "support/ScoresTestSupport.h"
#include "support/SmallDisk.h"
#include "support/WholeGameTable.h"

#include "core/coach/DrillSession.h"
#include "core/coach/GameRecorder.h"
#include "core/coach/Review.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using coach::Card;
using coach::CardKey;
using coach::Deck;
using coach::DrillSession;
using scores_test::readFile;
using scores_test::writeFile;

const QDate Today(2026, 3, 14);

// A folder of records, each a game played badly by playTurns (the first
// open box, slots 1 and 2 thrown again on odd turns), beside which the
// deck lies as the game keeps it.
class DrillFolder
{
public:
    explicit DrillFolder(const QString& root) : m_root{root} {}

    QString records() const { return QDir(m_root).filePath(QStringLiteral("games")); }
    QString deck() const { return coach::deckFileFor(records()); }

    QString recordGame(std::uint32_t seed, int turns = game::SheetBoxCount)
    {
        seeded::SeededGame played(seed);
        const QDateTime started = seeded::Noon.addSecs(3600LL * seed);
        coach::GameRecorder recorder(played.game(), records(), nullptr, [started] { return started; });
        seeded::playTurns(played, turns);
        return QFileInfo(recorder.file()).fileName();
    }

    // The cards the record should give: its decisions that cost 2 or more.
    std::vector<std::pair<CardKey, double>> expectedCards(const QString& name) const
    {
        const coach::GameRecord record = coach::readRecord(QDir(records()).filePath(name));
        std::vector<std::pair<CardKey, double>> cards;
        for (const coach::Decision& decision : coach::reviewOf(record.turns, coach::Valuation(wholeGameTable())).decisions)
            if (decision.decisionClass() >= coach::DecisionClass::Mistake)
                cards.push_back({{name, decision.turn, 3 - decision.position.rollsLeft}, decision.cost()});
        return cards;
    }

private:
    QString m_root;
};

std::vector<std::pair<CardKey, double>> cardsIn(const Deck& deck, const QString& name)
{
    std::vector<std::pair<CardKey, double>> cards;
    for (const Card& card : deck.records.at(name).cards)
        cards.push_back({card.key, card.cost});
    return cards;
}

void expectSameCards(const std::vector<std::pair<CardKey, double>>& got,
                     const std::vector<std::pair<CardKey, double>>& wanted)
{
    ASSERT_EQ(got.size(), wanted.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, wanted[i].first) << i;
        EXPECT_NEAR(got[i].second, wanted[i].second, 0.005) << i;
    }
}

class DrillStore : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    DrillSession openSession(QDate day = Today) const
    {
        return DrillSession::open(folder.records(), folder.deck(), wholeGameTable(), day);
    }

    QTemporaryDir root;
    DrillFolder folder{root.path()};
};

// Every decision that cost 2 or more becomes one card, with its cost, and
// no other does; a record without one is kept with none, so that it is not
// read again. Reading the deck again over the same records changes nothing.
TEST_F(DrillStore, MakesACardOfEveryCostlyDecisionOnce)
{
    const QString first = folder.recordGame(1);
    const QString second = folder.recordGame(2);
    Deck deck;
    const coach::Refreshed refreshed = coach::refreshDeck(deck, folder.records(), wholeGameTable());
    EXPECT_TRUE(refreshed.changed);
    EXPECT_TRUE(refreshed.unreadable.empty());
    ASSERT_EQ(deck.records.size(), 2u);
    for (const QString& name : {first, second}) {
        SCOPED_TRACE(name.toStdString());
        const auto wanted = folder.expectedCards(name);
        EXPECT_GE(wanted.size(), 5u) << "the bad player makes mistakes";
        expectSameCards(cardsIn(deck, name), wanted);
    }
    const Deck before = deck;
    EXPECT_FALSE(coach::refreshDeck(deck, folder.records(), wholeGameTable()).changed);
    EXPECT_EQ(deck, before);
}

// A record written again (a game that went on) is read again and keeps the
// schedule of its cards; a record removed takes its cards along; a damaged
// one is named and gives none.
TEST_F(DrillStore, FollowsTheRecordsAsTheyChange)
{
    const QString growing = folder.recordGame(3, 6);
    const QString removed = folder.recordGame(4);
    Deck deck;
    coach::refreshDeck(deck, folder.records(), wholeGameTable());
    ASSERT_FALSE(deck.records.at(growing).cards.empty());
    const CardKey answered = deck.records.at(growing).cards.front().key;
    coach::apply(deck, {answered, true, Today});

    // The same game played on to its end, as its recorder would write it.
    seeded::SeededGame replay(3);
    const QDateTime started = seeded::Noon.addSecs(3600LL * 3);
    {
        coach::GameRecorder recorder(replay.game(), root.filePath(QStringLiteral("scratch")), nullptr, [started] { return started; });
        seeded::playTurns(replay, game::SheetBoxCount);
        coach::writeRecord(QDir(folder.records()).filePath(growing), recorder.record());
    }
    ASSERT_TRUE(QFile::remove(QDir(folder.records()).filePath(removed)));
    writeFile(QDir(folder.records()).filePath(QStringLiteral("broken.json")), "{not a record");

    const coach::Refreshed refreshed = coach::refreshDeck(deck, folder.records(), wholeGameTable());
    EXPECT_TRUE(refreshed.changed);
    EXPECT_EQ(deck.records.count(removed), 0u);
    ASSERT_EQ(refreshed.unreadable.size(), 1u);
    EXPECT_TRUE(refreshed.unreadable[0].message().contains(QStringLiteral("broken.json: not JSON (")))
        << refreshed.unreadable[0].message().toStdString();
    EXPECT_EQ(deck.records.count(QStringLiteral("broken.json")), 0u);
    expectSameCards(cardsIn(deck, growing), folder.expectedCards(growing));
    EXPECT_GT(deck.records.at(growing).cards.size(), 1u);
    const Card* kept = deck.find(answered);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->answers, 1) << "the card keeps its schedule";
    EXPECT_EQ(kept->stage, 2);
}

// A card puts its decision again as it was: the dice and the sheet of the
// record at that turn, the boxes fixed before with their scores, the
// choice made and the best, valued.
TEST_F(DrillStore, PutsACardsDecisionAsTheRecordHoldsIt)
{
    const QString name = folder.recordGame(5);
    Deck deck;
    coach::refreshDeck(deck, folder.records(), wholeGameTable());
    const Card card = coach::dueCards(deck, Today, 1).front();
    const coach::Valuation valuation(wholeGameTable());
    const coach::Exercise exercise = coach::exerciseOf(card, folder.records(), valuation);

    const coach::GameRecord record = coach::readRecord(QDir(folder.records()).filePath(name));
    const game::PlayedTurn& turn = record.turns[static_cast<std::size_t>(card.key.turn - 1)];
    EXPECT_EQ(exercise.decision.turn, card.key.turn);
    EXPECT_EQ(exercise.decision.position.dice, turn.rolls[static_cast<std::size_t>(card.key.roll - 1)].faces);
    EXPECT_EQ(exercise.decision.position.rollsLeft, 3 - card.key.roll);
    ASSERT_EQ(exercise.fixedBefore.size(), static_cast<std::size_t>(card.key.turn - 1));
    for (std::size_t before = 0; before < exercise.fixedBefore.size(); ++before) {
        EXPECT_EQ(exercise.fixedBefore[before].box, record.turns[before].box);
        EXPECT_EQ(exercise.fixedBefore[before].score, record.turns[before].score);
    }
    EXPECT_NEAR(exercise.decision.cost(), card.cost, 0.005);
    EXPECT_EQ(exercise.decision.best.expectedTotal, valuation.best(exercise.decision.position).expectedTotal);

    ASSERT_TRUE(QFile::remove(QDir(folder.records()).filePath(name)));
    EXPECT_THROW(coach::exerciseOf(card, folder.records(), valuation), coach::RecordError);
}

// A session deals at most twenty due cards, the costliest first, and merges
// each answer into the deck's file at once: a right one waits two days, a
// wrong one comes back the next day, and the session sums up its answers.
TEST_F(DrillStore, ASessionDealsTheCostliestCardsAndKeepsEveryAnswer)
{
    for (std::uint32_t seed = 6; seed <= 9; ++seed)
        folder.recordGame(seed);
    DrillSession session = openSession();
    EXPECT_TRUE(session.problems().isEmpty()) << session.problems().join(u'\n').toStdString();
    ASSERT_GT(session.deckSize(), DrillSession::MostCards);
    ASSERT_EQ(session.cards().size(), DrillSession::MostCards);
    EXPECT_TRUE(std::ranges::is_sorted(session.cards(), std::ranges::greater{},
                                       [](const coach::DealtCard& dealt) { return dealt.card.cost; }));
    ASSERT_TRUE(QFileInfo(folder.deck()).isFile()) << "the deck made from the records is kept";

    EXPECT_TRUE(session.answer(0, 0.0));
    EXPECT_TRUE(session.answer(1, 1.5));
    EXPECT_FALSE(session.answer(2, 12.0));
    EXPECT_FALSE(session.unsaved());
    const coach::SessionResult result = session.result();
    EXPECT_EQ(result.answered, 3);
    EXPECT_EQ(result.right, 2);
    EXPECT_DOUBLE_EQ(result.cost, 13.5);
    EXPECT_EQ(result.classCounts, (coach::ClassCounts{1, 1, 0, 1}));

    const Deck stored = coach::loadDeck(folder.deck()).deck;
    const auto dueOf = [&](std::size_t dealt) { return stored.find(session.cards()[dealt].card.key)->due; };
    EXPECT_EQ(dueOf(0), Today.addDays(2));
    EXPECT_EQ(dueOf(1), Today.addDays(2));
    EXPECT_EQ(dueOf(2), Today.addDays(1));

    const DrillSession sameDay = openSession();
    EXPECT_EQ(sameDay.cards().front().card.key, session.cards()[3].card.key) << "answered cards wait for their day";
    const DrillSession nextDay = openSession(Today.addDays(1));
    EXPECT_EQ(nextDay.cards().front().card.key, session.cards()[2].card.key) << "the wrong answer is back first";
}

// What can stand in the deck's place. A link is read through but never
// written through, its target left as it was; a FIFO or a folder is named
// without being opened. The session deals from the records all the same,
// says why its answers cannot be kept in the file, keeps them, and writes
// them all once the file can be written.
struct OddDeck
{
    const char* label;
    std::function<void(const QString& deck, const QString& elsewhere)> place;
    const char* readProblem;  // none: it is read as the deck it leads to
    const char* writeProblem;
};

class DrillDeckInTheWay : public DrillStore, public testing::WithParamInterface<OddDeck>
{};

TEST_P(DrillDeckInTheWay, IsNamedAndTheAnswersAreKept)
{
    folder.recordGame(10);
    const QString elsewhere = root.filePath(QStringLiteral("elsewhere.json"));
    CardKey answeredBefore;
    {
        DrillSession first = openSession();
        answeredBefore = first.cards()[0].card.key;
        first.answer(0, 0.0);
        ASSERT_TRUE(QFile::rename(folder.deck(), elsewhere));
    }
    const QByteArray target = readFile(elsewhere);
    GetParam().place(folder.deck(), elsewhere);

    DrillSession session = openSession();
    ASSERT_GE(session.cards().size(), 2u);
    const bool dealtAgain = session.cards()[0].card.key == answeredBefore;
    if (GetParam().readProblem) {
        ASSERT_EQ(session.problems().size(), 1);
        EXPECT_TRUE(session.problems()[0].startsWith(folder.deck() + QStringLiteral(": ") + QLatin1String(GetParam().readProblem)))
            << session.problems()[0].toStdString();
        EXPECT_TRUE(dealtAgain) << "the cards come from the records, every one due";
    } else {
        EXPECT_TRUE(session.problems().isEmpty());
        EXPECT_FALSE(dealtAgain) << "the deck behind the link is read";
    }
    const CardKey firstKey = session.cards()[0].card.key;
    const CardKey secondKey = session.cards()[1].card.key;
    session.answer(0, 0.0);
    ASSERT_TRUE(session.unsaved());
    EXPECT_EQ(*session.unsaved(), folder.deck() + QStringLiteral(": ") + QLatin1String(GetParam().writeProblem));
    EXPECT_EQ(readFile(elsewhere), target) << "nothing is written through";

    // The way cleared, the next answer writes both.
    if (QFileInfo(folder.deck()).isDir() && !QFileInfo(folder.deck()).isSymLink())
        ASSERT_TRUE(QDir(folder.deck()).removeRecursively());
    else
        ASSERT_TRUE(QFile::remove(folder.deck()));
    session.answer(1, 20.0);
    EXPECT_FALSE(session.unsaved());
    const Deck stored = coach::loadDeck(folder.deck()).deck;
    EXPECT_EQ(stored.find(firstKey)->answers, 1);
    EXPECT_EQ(stored.find(secondKey)->answers, 1);
    EXPECT_EQ(stored.find(secondKey)->right, 0);
}

INSTANTIATE_TEST_SUITE_P(
    DrillStore, DrillDeckInTheWay,
    testing::Values(
        OddDeck{"Link",
                [](const QString& deck, const QString& elsewhere) { ASSERT_TRUE(QFile::link(elsewhere, deck)); }, nullptr,
                "cannot be written (it is a symbolic link, which is not written through)"},
        OddDeck{"Fifo",
                [](const QString& deck, const QString&) {
                    ASSERT_EQ(::mkfifo(QFile::encodeName(deck).constData(), 0644), 0);
                },
                "cannot be read (it is a FIFO, not a file)", "cannot be read (it is a FIFO, not a file)"},
        OddDeck{"Folder", [](const QString& deck, const QString&) { ASSERT_TRUE(QDir().mkpath(deck)); },
                "cannot be read (it is a directory, not a file)", "cannot be read (it is a directory, not a file)"}),
    scores_test::ByLabel{});

// Damaged contents are named and the deck is made again from the records:
// every card is back, due, and the schedule is lost.
TEST_F(DrillStore, ADamagedDeckIsRebuiltFromTheRecords)
{
    folder.recordGame(11);
    std::size_t cards = 0;
    {
        DrillSession first = openSession();
        cards = first.deckSize();
        first.answer(0, 0.0);
    }
    QByteArray damaged = readFile(folder.deck());
    ASSERT_TRUE(damaged.contains("\"stage\":2"));
    writeFile(folder.deck(), damaged.replace("\"stage\":2", "\"stage\":9"));

    const DrillSession session = openSession();
    ASSERT_EQ(session.problems().size(), 1);
    EXPECT_TRUE(session.problems()[0].startsWith(folder.deck() + QStringLiteral(": schedule entry 1 ")))
        << session.problems()[0].toStdString();
    EXPECT_TRUE(session.problems()[0].contains(QStringLiteral("has a \"stage\" that is no whole number from 1 to 5")))
        << session.problems()[0].toStdString();
    EXPECT_TRUE(session.problems()[0].endsWith(QStringLiteral("their schedule is lost.")));
    EXPECT_EQ(session.deckSize(), cards);
    EXPECT_EQ(session.cards().size(), std::min(cards, DrillSession::MostCards)) << "every card is due again";
    const coach::LoadedDeck rebuilt = coach::loadDeck(folder.deck());
    EXPECT_FALSE(rebuilt.damaged);
    EXPECT_EQ(rebuilt.deck.cardCount(), cards);
}

// A full disk: the answer cannot be written, the deck stays as it was to
// the byte, the session says why and keeps the answer, and writes it with
// the next one once there is room.
TEST_F(DrillStore, AFullDiskKeepsTheDeckAndTheAnswers)
{
    const SmallDisk disk(256 * 1024);
    if (!disk.active())
        GTEST_SKIP() << "mounting a small disk needs root";
    DrillFolder onDisk(disk.path());
    onDisk.recordGame(12);
    DrillSession session = DrillSession::open(onDisk.records(), onDisk.deck(), wholeGameTable(), Today);
    ASSERT_FALSE(session.unsaved());
    const QByteArray written = readFile(onDisk.deck());
    ASSERT_FALSE(written.isEmpty());

    ASSERT_TRUE(disk.fill());
    session.answer(0, 0.0);
    ASSERT_TRUE(session.unsaved());
    EXPECT_EQ(*session.unsaved(), onDisk.deck() + QStringLiteral(": cannot be written (No space left on device)"));
    EXPECT_EQ(readFile(onDisk.deck()), written);
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("drills.json"), QStringLiteral("drills.json.lock"), QStringLiteral("filler")}))
        << "no new file is left behind";

    ASSERT_TRUE(QFile::remove(disk.filePath(QStringLiteral("filler"))));
    session.answer(1, 0.0);
    EXPECT_FALSE(session.unsaved());
    Deck stored = coach::loadDeck(onDisk.deck()).deck;
    EXPECT_EQ(stored.find(session.cards()[0].card.key)->answers, 1);
    EXPECT_EQ(stored.find(session.cards()[1].card.key)->answers, 1);
}

// The cache gives the deck from memory while its file keeps the stamp it
// had when read or written here (shown by bytes changed under the same
// size and time), and reads it again once another copy has written it.
TEST_F(DrillStore, TheCacheKeepsTheDeckWhileItsFileStaysAsItWas)
{
    folder.recordGame(13);
    coach::DeckCache cache;
    DrillSession session = DrillSession::open(folder.records(), folder.deck(), wholeGameTable(), Today, &cache);
    session.answer(0, 0.0);
    const Deck written = coach::loadDeck(folder.deck()).deck;
    ASSERT_EQ(written.find(session.cards()[0].card.key)->answers, 1);

    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.deck()).constData(), &before), 0);
    QByteArray bytes = readFile(folder.deck());
    bytes.replace("\"answers\":1", "\"answers\":7");
    writeFile(folder.deck(), bytes);
    const timespec times[] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder.deck()).constData(), times, 0), 0);
    cache.readAhead(folder.deck());
    EXPECT_EQ(cache.load(folder.deck()).deck, written) << "the file looks as it was: the deck comes from memory";

    coach::saveDeck(folder.deck(), folder.records(), written, {{session.cards()[1].card.key, false, Today}});
    const Deck reread = cache.load(folder.deck()).deck;
    EXPECT_EQ(reread.find(session.cards()[1].card.key)->answers, 1) << "another copy's answer is read";
    EXPECT_EQ(reread, coach::loadDeck(folder.deck()).deck);
}

} // namespace
