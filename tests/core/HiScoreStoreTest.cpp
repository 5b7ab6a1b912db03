#include "support/ScoresTestSupport.h"

#include "core/scores/HiScores.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

namespace {

using scores::defaultHiScores;
using scores::FailedAccess;
using scores::HiScoreFile;
using scores::HiScoreTable;
using scores::SaveOutcome;
using scores_test::readFile;

const QDate Today(2024, 3, 5);

// A store whose table lives in a temporary directory, with the user's data
// directory inside it.
class HiScoreStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_store.setFileLocator([this](const QString&) { return m_location; });
    }

    QString homePath() const { return m_dir.filePath(QStringLiteral("HISCORE.DAT")); }
    QString dataPath() const { return m_dir.filePath(QStringLiteral("data/HISCORE.DAT")); }
    HiScoreTable tableIn(const QString& path) const { return scores::decodeHiScores(readFile(path)); }

    // A finished game of total, named name, waiting on the board to be saved.
    void finishGame(int total, const QString& name)
    {
        m_store.LoadHiScores(QString());
        m_store.RecordScore(total, Today);
        ASSERT_NE(m_store.NewRank(), -1);
        m_store.setNewName(name);
    }

    // Saves, and fails the test if the player is asked anything.
    SaveOutcome saveUnasked()
    {
        return m_store.SaveHiScores([](const FailedAccess& failure) {
            ADD_FAILURE() << "asked: " << failure.error.toStdString();
            return false;
        });
    }

    QTemporaryDir m_dir;
    scores::HiScoreLocation m_location{HiScoreFile(homePath()), std::nullopt, HiScoreFile(dataPath())};
    scores::HiScores m_store;
};

// Naming the new row drops the blanks at either end, also those a cut at 24
// bytes leaves; with no new row nothing is named.
TEST_F(HiScoreStore, NamesOnlyTheNewRowWithoutBlanks)
{
    m_store.LoadHiScores(QString());
    m_store.setNewName(u"Nobody");
    EXPECT_EQ(m_store.table(), defaultHiScores());

    m_store.RecordScore(300, Today);
    ASSERT_EQ(m_store.NewRank(), 3);
    m_store.setNewName(u"   Dana ");
    EXPECT_EQ(m_store.table()[3].Name.text(), QStringLiteral("Dana"));
    m_store.setNewName(QString(23, QLatin1Char('N')) + QStringLiteral(" Verbose"));
    EXPECT_EQ(m_store.table()[3].Name.text(), QString(23, QLatin1Char('N')));
    m_store.setNewName(QString(30, QLatin1Char('N')));
    EXPECT_EQ(m_store.table()[3].Name.text(), QString(24, QLatin1Char('N')));
}

// A row is saved into the file as it is at the time: rows that another copy
// of the game saved after this display loaded the table stay, and the store
// then shows the table as saved.
TEST_F(HiScoreStore, MergesRowsAnotherCopySavedMeanwhile)
{
    finishGame(300, QStringLiteral("Alice"));
    scores_test::saveAsAnotherCopy(m_location, 250, QStringLiteral("Other"));
    EXPECT_EQ(saveUnasked(), SaveOutcome::Saved);

    const HiScoreTable saved = tableIn(homePath());
    EXPECT_EQ(saved[3].Score, 300);
    EXPECT_EQ(saved[3].Name.text(), QStringLiteral("Alice"));
    EXPECT_EQ(saved[3].Date.text(), QStringLiteral("2024/03/05"));
    EXPECT_EQ(saved[6].Score, 250);
    EXPECT_EQ(saved[6].Name.text(), QStringLiteral("Other"));
    EXPECT_EQ(m_store.table(), saved);
    EXPECT_EQ(m_store.NewRank(), -1);
}

// When rows saved meanwhile leave no room for the new one, nothing is
// written and the store shows the other copy's table.
TEST_F(HiScoreStore, RowCrowdedOutMeanwhileWritesNothing)
{
    finishGame(25, QStringLiteral("Alice"));
    scores_test::saveAsAnotherCopy(m_location, 140, QStringLiteral("Other"));
    const QByteArray othersFile = readFile(homePath());

    EXPECT_EQ(saveUnasked(), SaveOutcome::NoLongerPlaces);
    EXPECT_EQ(readFile(homePath()), othersFile);
    EXPECT_EQ(m_store.table(), tableIn(homePath()));
    EXPECT_EQ(m_store.NewRank(), -1);
}

// While there is no file, the table last saved stands for it, and a row the
// player gave up is gone from it.
TEST_F(HiScoreStore, WithoutAFileTheTableLastSavedStands)
{
    finishGame(300, QStringLiteral("Alice"));
    ASSERT_EQ(saveUnasked(), SaveOutcome::Saved);
    const HiScoreTable saved = tableIn(homePath());
    ASSERT_TRUE(QFile::remove(homePath()));

    m_store.LoadHiScores(QString());
    EXPECT_EQ(m_store.table(), saved);

    m_location.home.setReplacer(scores_test::failingSaves(1));
    m_location.dataDirectory = m_location.home;
    finishGame(200, QStringLiteral("Bea"));
    EXPECT_EQ(m_store.SaveHiScores([](const FailedAccess&) { return false; }), SaveOutcome::Discarded);
    EXPECT_EQ(m_store.table(), saved);
    m_store.LoadHiScores(QString());
    EXPECT_EQ(m_store.table(), saved);
}

struct FailureCase
{
    const char* label;
    bool homeIsDataDirectory;
    int homeFailures;
    int dataFailures;
    // The player's answers, and whether each question offered the data
    // directory (or only a retry).
    std::vector<bool> answers;
    std::vector<bool> offeredDataDirectory;
    SaveOutcome outcome;
};

void PrintTo(const FailureCase& test, std::ostream* out)
{
    *out << test.label;
}

class FailingStore : public HiScoreStore, public ::testing::WithParamInterface<FailureCase>
{};

// A failed save asks the player: the data directory is offered once, in
// place of a home elsewhere; after that, and where the home is the data
// directory, the same file is tried again for as long as the player wants.
TEST_P(FailingStore, AsksUntilSavedOrGivenUp)
{
    const FailureCase& test = GetParam();
    m_location.home.setReplacer(scores_test::failingSaves(test.homeFailures));
    m_location.dataDirectory.setReplacer(scores_test::failingSaves(test.dataFailures));
    if (test.homeIsDataDirectory)
        m_location.home = m_location.dataDirectory;
    finishGame(300, QStringLiteral("Alice"));

    std::vector<bool> offered;
    const SaveOutcome outcome = m_store.SaveHiScores([&](const FailedAccess& failure) {
        offered.push_back(!failure.elsewhere.isEmpty());
        EXPECT_EQ(failure.elsewhere, offered.back() ? dataPath() : QString());
        EXPECT_TRUE(failure.error.startsWith(QStringLiteral("Cannot write the high-score file")))
            << failure.error.toStdString();
        return offered.size() <= test.answers.size() && test.answers[offered.size() - 1];
    });

    EXPECT_EQ(outcome, test.outcome);
    EXPECT_EQ(offered, test.offeredDataDirectory);
    EXPECT_EQ(QFile::exists(dataPath()), test.outcome == SaveOutcome::Saved);
    if (test.outcome == SaveOutcome::Saved) {
        EXPECT_EQ(tableIn(dataPath())[3].Name.text(), QStringLiteral("Alice"));
    }
    if (!test.homeIsDataDirectory) {
        EXPECT_FALSE(QFile::exists(homePath()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    HiScoreStore, FailingStore,
    ::testing::Values(FailureCase{"HomeElsewhereMovesToTheDataDirectory", false, 1, 0, {true}, {true},
                                  SaveOutcome::Saved},
                      FailureCase{"DataDirectoryRetriedUntilItTakesTheRow", false, 1000, 2, {true, true, true},
                                  {true, false, false}, SaveOutcome::Saved},
                      FailureCase{"DataDirectoryGivenUp", false, 1000, 1000, {true, true, false},
                                  {true, false, false}, SaveOutcome::Discarded},
                      FailureCase{"HomeInTheDataDirectoryIsRetried", true, 0, 1, {true}, {false},
                                  SaveOutcome::Saved}),
    scores_test::ByLabel());

// A home beside the program gives way to the data directory for the rest of
// the run once a save went there, though the home could be written again.
TEST_F(HiScoreStore, AfterAMoveTheDataDirectoryIsTheHome)
{
    m_location.home.setReplacer(scores_test::failingSaves(1));
    finishGame(300, QStringLiteral("Alice"));
    ASSERT_EQ(m_store.SaveHiScores([](const FailedAccess&) { return true; }), SaveOutcome::Saved);

    finishGame(250, QStringLiteral("Bea"));
    EXPECT_EQ(m_store.table()[3].Name.text(), QStringLiteral("Alice"));
    EXPECT_EQ(saveUnasked(), SaveOutcome::Saved);
    EXPECT_EQ(tableIn(dataPath())[6].Name.text(), QStringLiteral("Bea"));
    EXPECT_FALSE(QFile::exists(homePath()));
}

// The player's table in a folder that cannot be written is shown while the
// home has none, and the first save writes it, with the new row, into the
// home; the player's file stays as it was.
TEST_F(HiScoreStore, SeedTableIsShownAndMovedByTheFirstSave)
{
    HiScoreTable players = defaultHiScores();
    players[0].Name.setText(QStringLiteral("Player One"));
    const QString seedPath = m_dir.filePath(QStringLiteral("seed.dat"));
    scores_test::writeFile(seedPath, scores::encodeHiScores(players));
    m_location = {HiScoreFile(dataPath()), HiScoreFile(seedPath), HiScoreFile(dataPath())};

    finishGame(300, QStringLiteral("Alice"));
    EXPECT_EQ(m_store.table()[0].Name.text(), QStringLiteral("Player One"));
    ASSERT_EQ(saveUnasked(), SaveOutcome::Saved);

    EXPECT_EQ(tableIn(dataPath()), scores_test::withGame(players, 300, QStringLiteral("Alice"), Today));
    EXPECT_EQ(readFile(seedPath), scores::encodeHiScores(players));
}

struct UnreadableAtTheEndCase
{
    const char* label;
    bool homeIsTheDataDirectory;
    std::vector<bool> answers;
    // Whether the game is ranked at last, into the data directory's table.
    bool ranked;
};

void PrintTo(const UnreadableAtTheEndCase& test, std::ostream* out)
{
    *out << test.label;
}

class UnreadableAtTheEnd : public HiScoreStore, public ::testing::WithParamInterface<UnreadableAtTheEndCase>
{};

// The table cannot be read when a game ends (a file this player may not
// read): the player is asked, told the file and why, and offered the data
// directory's table unless that is the one that failed, which can only be
// tried again. The game is given up only on a no.
TEST_P(UnreadableAtTheEnd, AsksAndRanksTheGameOnlyWhereItCanBeSaved)
{
    const UnreadableAtTheEndCase& test = GetParam();
    if (test.homeIsTheDataDirectory)
        m_location.home = m_location.dataDirectory;
    const QString home = m_location.home.path();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(home).absolutePath()));
    scores_test::writeFile(home, scores::encodeHiScores(defaultHiScores()));
    ASSERT_TRUE(QFile::setPermissions(home, QFileDevice::WriteOwner));
    // The ordinary user may use the folders, as a test run as root keeps
    // the root group.
    for (const QString& folder : {m_dir.path(), QFileInfo(dataPath()).absolutePath()})
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    const scores_test::OrdinaryUser user;
    if (!user.active())
        GTEST_SKIP() << "running as root, and root could not act as an ordinary user";

    std::vector<FailedAccess> asked;
    const bool loaded = m_store.LoadHiScoresForGame(QString(), [&](const FailedAccess& failure) {
        asked.push_back(failure);
        return asked.size() <= test.answers.size() && test.answers[asked.size() - 1];
    });

    ASSERT_EQ(asked.size(), test.answers.size());
    for (const FailedAccess& failure : asked) {
        EXPECT_TRUE(failure.reading);
        EXPECT_EQ(failure.error, QStringLiteral("Cannot read the high-score file \"%1\": Permission denied.")
                                     .arg(QDir::toNativeSeparators(home)));
        EXPECT_EQ(failure.elsewhere, test.homeIsTheDataDirectory ? QString() : dataPath());
    }
    EXPECT_EQ(loaded, test.ranked);
    if (!test.ranked)
        return;
    m_store.RecordScore(300, Today);
    m_store.setNewName(u"Alice");
    EXPECT_EQ(saveUnasked(), SaveOutcome::Saved);
    EXPECT_EQ(tableIn(dataPath()), scores_test::withGame(defaultHiScores(), 300, QStringLiteral("Alice"), Today));
}

INSTANTIATE_TEST_SUITE_P(
    HiScoreStore, UnreadableAtTheEnd,
    ::testing::Values(UnreadableAtTheEndCase{"YesRanksInTheDataDirectory", false, {true}, true},
                      UnreadableAtTheEndCase{"NoGivesTheGameUp", false, {false}, false},
                      UnreadableAtTheEndCase{"TheDataDirectoryCanOnlyBeTriedAgain", true, {true, true, false}, false}),
    scores_test::ByLabel());

} // namespace
