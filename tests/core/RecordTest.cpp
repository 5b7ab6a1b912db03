#include "ReviewedRecord.h"
#include "SeededGame.h"
#include "support/FileInTheWay.h"
#include "support/WholeGameTable.h"

#include "core/coach/GameRecorder.h"
#include "core/coach/HistoryIndex.h"
#include "core/coach/RecordStore.h"
#include "core/coach/Review.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>

namespace {

using coach::GameRecord;
using coach::GameRecorder;
using coach::RecordError;
using coach::Review;
using seeded::Noon;
using seeded::playTurns;
using seeded::playUntilTurn;
using seeded::SeededGame;
using strategy::Action;
using strategy::ActionKind;
using strategy::Choice;

QStringList recordFiles(const QString& directory)
{
    return QDir(directory).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
}

// A player who takes the best choice seven times in ten and any other
// choice otherwise.
seeded::Chooser erringPlayer(std::uint32_t seed)
{
    auto player = std::make_shared<std::mt19937>(seed);
    return [player](const std::vector<Choice>& choices, int) {
        if (std::bernoulli_distribution{0.7}(*player))
            return choices.front().action;
        return choices[std::uniform_int_distribution<std::size_t>{0, choices.size() - 1}(*player)].action;
    };
}

void expectSameReview(const Review& replayed, const Review& live)
{
    EXPECT_EQ(replayed.finished, live.finished);
    EXPECT_EQ(replayed.finalTotal, live.finalTotal);
    EXPECT_DOUBLE_EQ(replayed.parAtStart, live.parAtStart);
    EXPECT_NEAR(replayed.luck, live.luck, 1e-9);
    EXPECT_NEAR(replayed.cost, live.cost, 1e-9);
    EXPECT_EQ(replayed.classCounts, live.classCounts);
    EXPECT_NEAR(replayed.accuracy, live.accuracy, 1e-9);
    ASSERT_EQ(replayed.decisions.size(), live.decisions.size());
    for (std::size_t i = 0; i < live.decisions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(replayed.decisions[i].turn, live.decisions[i].turn);
        EXPECT_EQ(replayed.decisions[i].action, live.decisions[i].action);
        EXPECT_EQ(replayed.decisions[i].position.dice, live.decisions[i].position.dice);
        EXPECT_EQ(replayed.decisions[i].best.action, live.decisions[i].best.action);
        EXPECT_NEAR(replayed.decisions[i].cost(), live.decisions[i].cost(), 1e-9);
    }
}

// Plays the record through the game as a player would, with the recorded
// dice: a New Game, then each roll and box in turn, so that those who follow
// the game hear it as they heard it played. Every frame of a roll draws each
// thrown die once and the last frame's draw is the face it shows, so each
// draw gives the recorded face; a roll the record has no dice for fails.
void replay(const GameRecord& record, game::Game& game)
{
    std::deque<int> draws;
    for (const game::PlayedTurn& turn : record.turns)
        for (const game::PlayedRoll& roll : turn.rolls)
            for (int frame = 0; frame < game::Game::RollFrames; ++frame)
                for (int slot = 1; slot <= rules::DiceCount; ++slot)
                    if (roll.thrown[slot])
                        draws.push_back(roll.faces[slot] - 1);
    game.setRandomSource([draws = std::move(draws)](int) mutable {
        if (draws.empty()) {
            ADD_FAILURE() << "the replay threw more dice than the record holds";
            return 0;
        }
        const int draw = draws.front();
        draws.pop_front();
        return draw;
    });

    if (game.state().Phase != game::PhaseReady)
        game.NewGame();
    game.Shoot();
    for (const game::PlayedTurn& turn : record.turns) {
        for (const game::PlayedRoll& roll : turn.rolls) {
            for (int slot = 1; slot <= rules::DiceCount; ++slot)
                if ((game.state().DieMarked[slot] != 0) != roll.thrown[slot])
                    game.ToggleMark(slot);
            game.Shoot();
        }
        const auto [section, box] = game::boxAt(turn.box);
        game.ChooseBox(section, box);
        game.Shoot();
    }
}

// A game played with the coach and recorded into a folder of its own, the
// recorder reading the coach's review as in the program.
class RecordedGame : public seeded::CoachOnAGame
{
protected:
    RecordedGame()
        : CoachOnAGame(11)
    {}

    QTemporaryDir folder;
    GameRecorder recorder{played.game(), folder.path(), &coach, [] { return Noon; }};
};

// The record read back is the game as played; played again through the
// game it ends on the same total, and a coach that follows the replay, or
// the record valued without the game, reviews it as the live coach did.
TEST_F(RecordedGame, ReplayingTheRecordReproducesTheGameAndItsReview)
{
    playUntilTurn(played, coach, erringPlayer(5));
    ASSERT_TRUE(coach.review().has_value());
    const Review& live = *coach.review();

    const GameRecord record = coach::readRecord(recorder.file());
    EXPECT_EQ(record, recorder.record());
    EXPECT_TRUE(record.finished());
    EXPECT_EQ(record.total(), played.state().GrandTotal);
    EXPECT_EQ(record.started, Noon);
    EXPECT_EQ(record.started.offsetFromUtc(), 3600);
    ASSERT_TRUE(record.summary.has_value()) << "a game the coach valued keeps its review";
    EXPECT_EQ(*record.summary, coach::summaryOf(live));

    struct Silent : game::GameObserver
    {
    } silent;
    game::Game replayed([](int) { return 0; }, silent);
    coach::GameCoach replayCoach(replayed);
    replayCoach.setTable(table);
    replay(record, replayed);
    EXPECT_EQ(replayed.state().GrandTotal, played.state().GrandTotal);
    ASSERT_TRUE(replayCoach.review().has_value());
    expectSameReview(*replayCoach.review(), live);

    const Review fromRecord = coach::reviewOf(record.turns, coach::Valuation(table));
    expectSameReview(fromRecord, live);
    EXPECT_NEAR(fromRecord.finalTotal, fromRecord.parAtStart + fromRecord.luck - fromRecord.cost, 0.01);
    EXPECT_GT(fromRecord.cost, 0) << "the erring player must have lost something for the test to tell";
}

// New Game keeps the dropped game's record, unfinished, with its whole
// turns; its review covers the decisions so far, and adds up to what the
// game was worth when it stopped. The next game goes to a file of its own,
// and a game dropped before its first box leaves none.
TEST_F(RecordedGame, ADroppedGameKeepsItsRecordUnfinished)
{
    playUntilTurn(played, coach, erringPlayer(9), 6);
    const std::vector<coach::Decision> live = coach.decisions();
    const QString dropped = recorder.file();
    played.game().Shoot();  // the first roll of turn 6, not kept
    played.game().NewGame();

    const GameRecord record = coach::readRecord(dropped);
    EXPECT_FALSE(record.finished());
    EXPECT_EQ(record.turns.size(), 5u);
    EXPECT_FALSE(record.summary.has_value());
    const Review review = coach::reviewOf(record.turns, coach::Valuation(table));
    EXPECT_FALSE(review.finished);
    ASSERT_EQ(review.decisions.size(), live.size());
    EXPECT_NEAR(review.parAtStart + review.luck - review.cost, live.back().valueAfterChoice(), 1e-6);
    EXPECT_EQ(review.finalTotal, record.total());

    played.game().Shoot();
    played.game().Shoot();
    played.game().NewGame();  // dropped after one roll
    playTurns(played, 1);
    EXPECT_NE(recorder.file(), dropped);
    EXPECT_EQ(recordFiles(folder.path()).size(), 2u);
}

// The record on disk grows by one turn with every box, so a crash loses at
// most the turn in play.
TEST(GameRecorder, WritesTheRecordAfterEveryBox)
{
    QTemporaryDir folder;
    SeededGame played(3);
    GameRecorder recorder(played.game(), folder.path());
    for (int turn = 1; turn <= game::SheetBoxCount; ++turn) {
        playTurns(played, 1);
        const GameRecord record = coach::readRecord(recorder.file());
        ASSERT_EQ(record.turns.size(), static_cast<std::size_t>(turn));
        EXPECT_EQ(record.finished(), turn == game::SheetBoxCount);
        EXPECT_EQ(record.total(), played.state().GrandTotal);
    }
    EXPECT_EQ(recordFiles(folder.path()).size(), 1u);
}

// A folder that cannot be made: the failure is told with the file, the
// record is kept, and once the folder can be made the next box writes the
// whole record.
TEST(GameRecorder, ARecordThatCannotBeWrittenIsWrittenWholeLater)
{
    QTemporaryDir folder;
    const QString blocker = folder.filePath(QStringLiteral("data"));
    putFileInTheWay(blocker);

    SeededGame played(4);
    GameRecorder recorder(played.game(), blocker + QStringLiteral("/games"));
    QStringList failures;
    recorder.setOnWriteFailed([&](const QString& message) { failures << message; });
    playTurns(played, 2);
    ASSERT_EQ(failures.size(), 2);
    EXPECT_TRUE(failures.front().startsWith(recorder.file() + QStringLiteral(": "))) << failures.front().toStdString();

    ASSERT_TRUE(QFile::remove(blocker));
    playTurns(played, 1);
    EXPECT_EQ(failures.size(), 2);
    EXPECT_EQ(coach::readRecord(recorder.file()).turns.size(), 3u);
}

// A finished game whose record cannot be written is kept: the next game's
// first box writes it too, and says that all is written again; a game
// dropped meanwhile is written when the recorder goes.
TEST(GameRecorder, KeepsTheRecordsOfEarlierGamesUntilTheyCanBeWritten)
{
    QTemporaryDir folder;
    const QString blocker = folder.filePath(QStringLiteral("data"));
    const QString records = blocker + QStringLiteral("/games");
    putFileInTheWay(blocker);

    SeededGame played(5);
    QString finishedFile;
    QString droppedFile;
    int allWritten = 0;
    {
        GameRecorder recorder(played.game(), records);
        int failures = 0;
        recorder.setOnWriteFailed([&](const QString&) { ++failures; });
        recorder.setOnAllWritten([&] { ++allWritten; });
        playTurns(played, game::SheetBoxCount);
        EXPECT_EQ(failures, game::SheetBoxCount);
        finishedFile = recorder.file();
        const int finalTotal = played.state().GrandTotal;

        played.game().NewGame();
        ASSERT_TRUE(QFile::remove(blocker));
        playTurns(played, 1);
        EXPECT_EQ(allWritten, 1);
        const GameRecord finished = coach::readRecord(finishedFile);
        EXPECT_TRUE(finished.finished());
        EXPECT_EQ(finished.total(), finalTotal);

        // The folder goes and a file takes its place again.
        ASSERT_TRUE(QDir(blocker).removeRecursively());
        putFileInTheWay(blocker);
        played.game().NewGame();
        playTurns(played, 2);
        EXPECT_EQ(failures, game::SheetBoxCount + 2);
        droppedFile = recorder.file();
        ASSERT_TRUE(QFile::remove(blocker));
    }
    EXPECT_EQ(coach::readRecord(droppedFile).turns.size(), 2u);
}

// The recorder keeps the coach's review whichever of the two hears the
// game first: both read the game's own transcript.
TEST(GameRecorder, KeepsTheCoachsReviewWhicheverHearsTheGameFirst)
{
    struct RecorderFirst
    {
        QTemporaryDir folder;
        SeededGame played{12};
        // Added to the game's observers before the coach it reads.
        GameRecorder recorder{played.game(), folder.path(), &coach, [] { return Noon; }};
        coach::GameCoach coach{played.game()};
    } game;
    game.coach.setTable(wholeGameTable());
    playUntilTurn(game.played, game.coach, erringPlayer(3));
    ASSERT_TRUE(game.coach.review().has_value());
    const GameRecord record = coach::readRecord(game.recorder.file());
    ASSERT_TRUE(record.summary.has_value());
    EXPECT_EQ(*record.summary, coach::summaryOf(*game.coach.review()));
}

// A finished game's record goes into the history's index as it is written,
// so that the next history need not read it; an index that something else
// stands in the place of is left as it is.
TEST(GameRecorder, PutsAFinishedGameIntoTheHistoryIndex)
{
    namespace index = coach::history_index;
    QTemporaryDir folder;
    SeededGame played(13);
    GameRecorder recorder(played.game(), folder.path(), nullptr, [] { return Noon; });
    playTurns(played, game::SheetBoxCount - 1);
    EXPECT_FALSE(QFile::exists(folder.filePath(QLatin1String(index::FileName)))) << "only finished games are indexed";
    playTurns(played, 1);

    const index::Index indexed = index::load(folder.path());
    const QString name = QFileInfo(recorder.file()).fileName();
    ASSERT_TRUE(indexed.contains(name));
    const index::Entry entry = indexed.value(name);
    EXPECT_EQ(entry.stamp, index::stampOf(recorder.file()));
    const auto* game = std::get_if<coach::GameSummary>(&entry.read);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->finished);
    EXPECT_EQ(game->finalTotal, played.state().GrandTotal);
    EXPECT_EQ(game->started, Noon);

    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("kept"));
    putFileInTheWay(target);
    ASSERT_TRUE(QFile::remove(folder.filePath(QLatin1String(index::FileName))));
    ASSERT_TRUE(QFile::link(target, folder.filePath(QLatin1String(index::FileName))));
    played.game().NewGame();
    playTurns(played, game::SheetBoxCount);
    EXPECT_EQ(QFileInfo(target).size(), 0) << "nothing written through the link";
    EXPECT_TRUE(QFileInfo(folder.filePath(QLatin1String(index::FileName))).isSymLink());
}

// Two games recorded at once into one folder, started in the same second,
// each into a file of its own.
TEST(GameRecorder, TwoGamesAtOnceKeepTheirOwnRecords)
{
    QTemporaryDir folder;
    SeededGame first(1);
    SeededGame second(2);
    GameRecorder firstRecorder(first.game(), folder.path(), nullptr, [] { return Noon; });
    GameRecorder secondRecorder(second.game(), folder.path(), nullptr, [] { return Noon; });
    for (int turn = 0; turn < game::SheetBoxCount; ++turn) {
        playTurns(first, 1);
        playTurns(second, 1);
    }
    EXPECT_NE(firstRecorder.file(), secondRecorder.file());
    EXPECT_EQ(coach::readRecord(firstRecorder.file()).total(), first.state().GrandTotal);
    EXPECT_EQ(coach::readRecord(secondRecorder.file()).total(), second.state().GrandTotal);
}

// A sound record of a whole game with a review whose figures add up, as
// JSON to damage.
QJsonObject soundRecord()
{
    return QJsonDocument::fromJson(coach::toJson(seeded::reviewedRecord(488.05, 61.5, 71.25, {1, 1, 1}))).object();
}

// Changes the record's review through edit.
void editReview(QJsonObject& record, const std::function<void(QJsonObject&)>& edit)
{
    QJsonObject review = record[QStringLiteral("review")].toObject();
    edit(review);
    record[QStringLiteral("review")] = review;
}

// Adds change to the count of a class of the record's review.
void addToClass(QJsonObject& record, const char* name, int change)
{
    editReview(record, [&](QJsonObject& review) {
        QJsonObject classes = review[QStringLiteral("classes")].toObject();
        classes[QLatin1String(name)] = classes[QLatin1String(name)].toInt() + change;
        review[QStringLiteral("classes")] = classes;
    });
}

// Changes a turn of the record through edit.
void editTurn(QJsonObject& record, int turn, const std::function<void(QJsonObject&)>& edit)
{
    QJsonArray turns = record[QStringLiteral("turns")].toArray();
    QJsonObject turnJson = turns[turn].toObject();
    edit(turnJson);
    turns[turn] = turnJson;
    record[QStringLiteral("turns")] = turns;
}

// Changes a roll of a turn through edit.
void editRoll(QJsonObject& record, int turn, int roll, const std::function<void(QJsonObject&)>& edit)
{
    editTurn(record, turn, [&](QJsonObject& turnJson) {
        QJsonArray rolls = turnJson[QStringLiteral("rolls")].toArray();
        QJsonObject rollJson = rolls[roll].toObject();
        edit(rollJson);
        rolls[roll] = rollJson;
        turnJson[QStringLiteral("rolls")] = rolls;
    });
}

QByteArray bytesOf(const QJsonObject& record)
{
    return QJsonDocument(record).toJson();
}

using Damaging = std::function<QByteArray(QJsonObject)>;

// The record's bytes after edit.
Damaging edited(std::function<void(QJsonObject&)> edit)
{
    return [edit = std::move(edit)](QJsonObject record) {
        edit(record);
        return bytesOf(record);
    };
}

struct Damage
{
    const char* name;
    Damaging damage;
    const char* problem;  // what the message must say
};

const std::vector<Damage>& damages()
{
    const auto set = [](const char* key, QJsonValue value) {
        return [key, value](QJsonObject& json) { json[QLatin1String(key)] = value; };
    };
    static const std::vector<Damage> table{
        {"cut in half", [](QJsonObject r) { const QByteArray b = bytesOf(r); return b.left(b.size() / 2); }, "not JSON"},
        {"empty", [](QJsonObject) { return QByteArray(); }, "not JSON"},
        {"not JSON", [](QJsonObject) { return QByteArray("Sixes 18\n"); }, "not JSON"},
        {"another document", [](QJsonObject) { return QByteArray("{\"name\": \"x\"}"); }, "not a game record"},
        {"a later version", edited(set("version", 2)), "version 2, where this program reads version 1"},
        {"no date", edited(set("started", QStringLiteral("soon"))), "\"started\" is not a date"},
        {"a face of 7", edited([=](QJsonObject& r) { editRoll(r, 2, 0, set("dice", QJsonArray{1, 2, 7, 4, 5})); }),
         "turn 3, roll 1 shows a face of 7"},
        {"four dice", edited([=](QJsonObject& r) { editRoll(r, 0, 0, set("dice", QJsonArray{1, 2, 3, 4})); }),
         "turn 1, roll 1 has 4 dice"},
        {"a first roll of two dice", edited([=](QJsonObject& r) { editRoll(r, 4, 0, set("thrown", QJsonArray{1, 2})); }),
         "turn 5, roll 1 does not throw all five"},
        {"a die that changed unthrown",
         edited([](QJsonObject& r) {
             editRoll(r, 1, 1, [](QJsonObject& roll) {
                 QJsonArray dice = roll[QStringLiteral("dice")].toArray();
                 dice[4] = dice[4].toInt() % 6 + 1;
                 roll[QStringLiteral("dice")] = dice;
             });
         }),
         "turn 2, roll 2 changes die 5"},
        {"a box fixed twice", edited([=](QJsonObject& r) { editTurn(r, 3, set("box", QStringLiteral("Star"))); }),
         "turn 4 fixes Star, fixed before"},
        {"no such box", edited([=](QJsonObject& r) { editTurn(r, 0, set("box", QStringLiteral("Sevens"))); }),
         "turn 1 fixes \"Sevens\", which is no box"},
        {"a score the dice do not make",
         edited([](QJsonObject& r) {
             editTurn(r, 6, [](QJsonObject& turn) { turn[QStringLiteral("score")] = turn[QStringLiteral("score")].toInt() + 1; });
         }),
         "turn 7 scores"},
        {"totals that do not add up",
         edited([](QJsonObject& r) { r[QStringLiteral("finalTotal")] = r[QStringLiteral("finalTotal")].toInt() + 10; }),
         "where its boxes add up to"},
        {"a finished game without its last turn",
         edited([](QJsonObject& r) {
             QJsonArray turns = r[QStringLiteral("turns")].toArray();
             turns.removeLast();
             r[QStringLiteral("turns")] = turns;
         }),
         "marked finished with 14 turns"},
        {"a turn of four rolls",
         edited([](QJsonObject& r) {
             editTurn(r, 1, [](QJsonObject& turn) {
                 QJsonArray rolls = turn[QStringLiteral("rolls")].toArray();
                 rolls.append(rolls.last());
                 rolls.append(rolls.last());
                 turn[QStringLiteral("rolls")] = rolls;
             });
         }),
         "turn 2 has 4 rolls"},
        {"no turns", edited([](QJsonObject& r) { r.remove(QStringLiteral("turns")); }), "has no \"turns\""},
        // Figures of a review no game can have.
        {"a luck of 1e300", edited([=](QJsonObject& r) { editReview(r, set("luck", 1e300)); }),
         "the review's \"luck\" is 1e+300, which no game can have"},
        {"an accuracy of 1e308", edited([=](QJsonObject& r) { editReview(r, set("accuracy", 1e308)); }),
         "the review's \"accuracy\" is 1e+308"},
        {"an accuracy above 100", edited([=](QJsonObject& r) { editReview(r, set("accuracy", 100.5)); }),
         "the review's \"accuracy\" is 100.5"},
        {"an accuracy of null", edited([=](QJsonObject& r) { editReview(r, set("accuracy", QJsonValue::Null)); }),
         "\"accuracy\" of the record is not a number"},
        {"a negative cost", edited([=](QJsonObject& r) { editReview(r, set("cost", -4)); }),
         "the review's \"cost\" is -4"},
        {"a negative class count",
         edited([](QJsonObject& r) {
             addToClass(r, "mistake", -2);
             addToClass(r, "exact", 2);
         }),
         "the review counts -1 of class \"mistake\""},
        {"classes that do not count the decisions", edited([](QJsonObject& r) { addToClass(r, "blunder", 1); }),
         "the review's classes count"},
        {"a luck that does not make the total",
         edited([](QJsonObject& r) {
             editReview(r, [](QJsonObject& review) {
                 review[QStringLiteral("luck")] = review[QStringLiteral("luck")].toDouble() + 0.5;
             });
         }),
         "the review's par + luck - cost is"},
        {"a die of 1e10", edited([=](QJsonObject& r) { editRoll(r, 2, 0, set("dice", QJsonArray{1, 2, 1e10, 4, 5})); }),
         "a die of turn 3, roll 1 is not a whole number"},
        {"advice hidden in words", edited(set("adviceHidden", QStringLiteral("yes"))),
         "\"adviceHidden\" of the record is neither true nor false"},
        {"more unforced decisions than decisions", edited([=](QJsonObject& r) { editReview(r, set("unforced", 99)); }),
         "the review counts 99 unforced decisions"},
        {"leaks by box that do not make the cost",
         edited([](QJsonObject& r) {
             editReview(r, [](QJsonObject& review) {
                 QJsonObject leaks = review[QStringLiteral("leaks")].toObject();
                 QJsonObject byBox = leaks[QStringLiteral("byBox")].toObject();
                 byBox[QStringLiteral("Fours")] = 5.0;
                 leaks[QStringLiteral("byBox")] = byBox;
                 review[QStringLiteral("leaks")] = leaks;
             });
         }),
         "the review's \"byBox\" does not add up to its cost"},
        {"leaks by roll without the third",
         edited([](QJsonObject& r) {
             editReview(r, [](QJsonObject& review) {
                 QJsonObject leaks = review[QStringLiteral("leaks")].toObject();
                 QJsonObject byRoll = leaks[QStringLiteral("byRoll")].toObject();
                 byRoll.remove(QStringLiteral("3rd"));
                 leaks[QStringLiteral("byRoll")] = byRoll;
                 review[QStringLiteral("leaks")] = leaks;
             });
         }),
         "has no \"3rd\""},
    };
    return table;
}

// A review written by an earlier version, without the measures of skill,
// is read as no review: the game is valued again when a table is at hand.
TEST(GameRecords, AReviewWithoutTheMeasuresOfSkillIsValuedAgain)
{
    QJsonObject earlier = soundRecord();
    editReview(earlier, [](QJsonObject& review) {
        review.remove(QStringLiteral("unforced"));
        review.remove(QStringLiteral("leaks"));
    });
    const GameRecord read = coach::fromJson(bytesOf(earlier), QStringLiteral("earlier.json"));
    EXPECT_FALSE(read.summary.has_value());
    EXPECT_EQ(read.turns, coach::fromJson(bytesOf(soundRecord()), QStringLiteral("sound.json")).turns);
}

// Every damage is found, with the file and what is wrong; the history lists
// the sound records all the same and each damaged one with its fault.
TEST(GameRecords, ADamagedRecordIsSkippedWithWhatIsWrong)
{
    const QJsonObject sound = soundRecord();
    ASSERT_NO_THROW(coach::fromJson(bytesOf(sound), QStringLiteral("sound.json")));

    QTemporaryDir folder;
    int number = 0;
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.name);
        const QString file = folder.filePath(QStringLiteral("damaged-%1.json").arg(++number));
        const QByteArray bytes = damage.damage(sound);
        try {
            coach::fromJson(bytes, file);
            ADD_FAILURE() << "read as sound";
        } catch (const RecordError& error) {
            EXPECT_EQ(error.file(), file);
            EXPECT_TRUE(error.message().startsWith(file + QStringLiteral(": ")));
            EXPECT_TRUE(error.problem().contains(QString::fromUtf8(damage.problem))) << error.problem().toStdString();
        }
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    for (const char* name : {"a.json", "b.json"}) {
        QFile out(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytesOf(sound));
    }

    const coach::History history = coach::readHistory(folder.path());
    EXPECT_EQ(history.games.size(), 2u);
    ASSERT_EQ(history.unreadable.size(), damages().size());
    for (const RecordError& error : history.unreadable)
        EXPECT_TRUE(error.file().contains(QStringLiteral("damaged-"))) << error.message().toStdString();
}

TEST(GameRecords, ARecordTooLargeToBeOneIsNotRead)
{
    QTemporaryDir folder;
    QFile out(folder.filePath(QStringLiteral("huge.json")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(2 << 20, ' '));
    out.close();
    try {
        coach::readRecord(out.fileName());
        ADD_FAILURE() << "read";
    } catch (const RecordError& error) {
        EXPECT_TRUE(error.problem().contains(QStringLiteral("too large"))) << error.message().toStdString();
    }
}

// The history: finished games newest first, unfinished ones counted apart,
// and a record without a review valued when a table is at hand.
TEST(GameRecords, HistoryListsFinishedGamesNewestFirst)
{
    QTemporaryDir folder;
    SeededGame played(21);
    GameRecorder recorder(played.game(), folder.path());
    playTurns(played, game::SheetBoxCount);
    GameRecord record = recorder.record();

    const QDateTime starts[] = {Noon.addDays(-2), Noon, Noon.addDays(-1)};
    for (const QDateTime& started : starts) {
        record.started = started;
        coach::writeRecord(coach::newRecordFile(folder.path(), started), record);
    }
    GameRecord unfinished = record;
    unfinished.turns.resize(4);
    coach::writeRecord(coach::newRecordFile(folder.path(), Noon.addDays(1)), unfinished);
    QFile::remove(recorder.file());

    const coach::History unvalued = coach::readHistory(folder.path());
    ASSERT_EQ(unvalued.games.size(), 3u);
    EXPECT_EQ(unvalued.unfinished, 1);
    EXPECT_TRUE(unvalued.unreadable.empty());
    EXPECT_EQ(unvalued.games[0].started, Noon);
    EXPECT_EQ(unvalued.games[1].started, Noon.addDays(-1));
    EXPECT_EQ(unvalued.games[2].started, Noon.addDays(-2));
    EXPECT_EQ(unvalued.games[0].finalTotal, played.state().GrandTotal);
    EXPECT_FALSE(unvalued.games[0].review.has_value());

    const coach::Valuation valuation(wholeGameTable());
    const coach::History valued = coach::readHistory(folder.path(), &valuation);
    ASSERT_EQ(valued.games.size(), 3u);
    ASSERT_TRUE(valued.games[0].review.has_value());
    EXPECT_EQ(*valued.games[0].review, coach::summaryOf(coach::reviewOf(record.turns, valuation)));

    EXPECT_TRUE(coach::readHistory(folder.filePath(QStringLiteral("none"))).games.empty());
}

// Whether a game was played with the advice hidden comes back from its
// record, through the history and its index alike; a record without the
// mark, as every record made before the advice could be hidden, reads as
// one played with it shown.
TEST(GameRecords, KeepWhetherTheAdviceWasHidden)
{
    GameRecord practised = seeded::reviewedRecord(488.05, 61.5, 71.25, {1, 1, 1});
    practised.adviceHidden = true;
    EXPECT_EQ(coach::fromJson(coach::toJson(practised), QStringLiteral("practised.json")), practised);
    QJsonObject older = QJsonDocument::fromJson(coach::toJson(practised)).object();
    older.remove(QStringLiteral("adviceHidden"));
    EXPECT_FALSE(coach::fromJson(bytesOf(older), QStringLiteral("older.json")).adviceHidden);

    QTemporaryDir folder;
    coach::writeRecord(coach::newRecordFile(folder.path(), Noon), practised);
    QFile olderFile(coach::newRecordFile(folder.path(), Noon.addDays(-1)));
    ASSERT_TRUE(olderFile.open(QIODevice::WriteOnly));
    olderFile.write(bytesOf(older));
    olderFile.close();
    for (const char* read : {"from the records", "from the index"}) {
        SCOPED_TRACE(read);
        const coach::History history = coach::readHistory(folder.path());
        ASSERT_EQ(history.games.size(), 2u);
        EXPECT_TRUE(history.games[0].adviceHidden);
        EXPECT_FALSE(history.games[1].adviceHidden);
    }
}

// The recorder marks the record of a game played with the advice hidden,
// from the box after the advice was hidden on: the turns before it were
// played with the advice shown.
TEST_F(RecordedGame, MarksAGamePlayedWithTheAdviceHidden)
{
    playUntilTurn(played, coach, erringPlayer(2), 4);
    EXPECT_FALSE(coach::readRecord(recorder.file()).adviceHidden);
    played.game().Shoot();
    coach.setAdviceHidden(true);
    coach.setAdviceHidden(false);
    playUntilTurn(played, coach, erringPlayer(2), 5);
    EXPECT_TRUE(coach::readRecord(recorder.file()).adviceHidden);
    playUntilTurn(played, coach, erringPlayer(2));
    const GameRecord record = coach::readRecord(recorder.file());
    EXPECT_TRUE(record.finished());
    EXPECT_TRUE(record.adviceHidden);
    EXPECT_TRUE(coach::reviewOf(record, coach::Valuation(table)).adviceHidden);

    played.game().NewGame();
    playUntilTurn(played, coach, erringPlayer(2), 2);
    EXPECT_FALSE(coach::readRecord(recorder.file()).adviceHidden) << "the next game starts with the advice shown";
}

// The history keeps an index of what it read beside the records; a record
// changed, damaged, added or removed since is read as it is now, and an
// index that is itself damaged is rebuilt.
TEST(GameRecords, TheHistoryIndexIsNeverTrustedOverTheRecords)
{
    QTemporaryDir folder;
    SeededGame played(31);
    GameRecorder recorder(played.game(), folder.path(), nullptr, [] { return Noon; });
    playTurns(played, game::SheetBoxCount);
    const QString first = recorder.file();
    ASSERT_EQ(coach::readHistory(folder.path()).games.size(), 1u);
    ASSERT_TRUE(QFile::exists(folder.filePath(QStringLiteral("history.index"))));

    // Another game, and the first one shortened to four turns.
    playTurns(played, game::SheetBoxCount);
    GameRecord shortened = coach::readRecord(first);
    shortened.turns.resize(4);
    coach::writeRecord(first, shortened);
    coach::History history = coach::readHistory(folder.path());
    ASSERT_EQ(history.games.size(), 1u);
    EXPECT_EQ(history.games[0].file, recorder.file());
    EXPECT_EQ(history.unfinished, 1);

    // The second game damaged, the first removed.
    QFile damaged(recorder.file());
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    damaged.resize(damaged.size() / 2);
    damaged.close();
    ASSERT_TRUE(QFile::remove(first));
    history = coach::readHistory(folder.path());
    EXPECT_TRUE(history.games.empty());
    EXPECT_EQ(history.unfinished, 0);
    ASSERT_EQ(history.unreadable.size(), 1u);
    EXPECT_EQ(history.unreadable[0].file(), recorder.file());

    // A damaged index: the records are read again.
    coach::writeRecord(recorder.file(), recorder.record());
    QFile index(folder.filePath(QStringLiteral("history.index")));
    ASSERT_TRUE(index.open(QIODevice::ReadWrite));
    index.seek(index.size() / 2);
    index.write("garbage");
    index.close();
    history = coach::readHistory(folder.path());
    ASSERT_EQ(history.games.size(), 1u);
    EXPECT_EQ(history.games[0].finalTotal, recorder.record().total());
    EXPECT_TRUE(history.unreadable.empty());
}

} // namespace
