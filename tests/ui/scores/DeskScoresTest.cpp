#include "support/ScoresTestSupport.h"

#include "ui/desk/DeskFixture.h"
#include "ui/platform/Application.h"
#include "ui/scores/HScore.h"
#include "ui/scores/RankBoardControls.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {

using game::NumberSection;
using game::VelmoSection;
using scores::HiScoreFile;
using scores::HiScoreTable;
using scores_test::readFile;

// Fifteen turns that total 300: Star 1, Fives 25, Sixes 24, Four of A Kind
// 73, CHAOS 72, VELMOS 105, every other box 0.
const std::vector<GameTurn> GameOf300{
    {{1, 2, 2, 2, 2}, NumberSection, 1}, {{5, 5, 5, 5, 5}, NumberSection, 2}, {{5, 5, 5, 5, 5}, NumberSection, 3},
    {{5, 5, 5, 5, 5}, NumberSection, 4}, {{5, 5, 5, 5, 5}, NumberSection, 5}, {{6, 6, 6, 6, 2}, NumberSection, 6},
    {{1, 2, 3, 4, 6}, VelmoSection, 1},  {{1, 2, 3, 4, 6}, VelmoSection, 2},  {{1, 2, 3, 4, 6}, VelmoSection, 3},
    {{1, 2, 3, 4, 6}, VelmoSection, 4},  {{1, 2, 3, 4, 6}, VelmoSection, 5},  {{1, 2, 3, 4, 6}, VelmoSection, 6},
    {{6, 6, 6, 6, 1}, VelmoSection, 7},  {{1, 1, 6, 6, 6}, VelmoSection, 8},  {{6, 6, 6, 6, 6}, VelmoSection, 9},
};

// Fifteen turns in which no box scores.
const std::vector<GameTurn> GameOfZero{
    {{5, 5, 5, 5, 5}, NumberSection, 1}, {{5, 5, 5, 5, 5}, NumberSection, 2}, {{5, 5, 5, 5, 5}, NumberSection, 3},
    {{5, 5, 5, 5, 5}, NumberSection, 4}, {{1, 2, 3, 4, 6}, NumberSection, 5}, {{5, 5, 5, 5, 5}, NumberSection, 6},
    {{1, 2, 3, 4, 6}, VelmoSection, 1},  {{1, 2, 3, 4, 6}, VelmoSection, 2},  {{1, 2, 3, 4, 6}, VelmoSection, 3},
    {{1, 2, 3, 4, 6}, VelmoSection, 4},  {{1, 2, 3, 4, 6}, VelmoSection, 5},  {{1, 2, 3, 4, 6}, VelmoSection, 6},
    {{1, 2, 3, 4, 6}, VelmoSection, 7},  {{1, 1, 1, 1, 1}, VelmoSection, 8},  {{1, 2, 3, 4, 6}, VelmoSection, 9},
};

// A desk whose rank board the tests drive themselves; its file lies in a
// temporary directory.
class DeskScores : public DeskTest
{
public:
    void SetUp() override
    {
        DeskTest::SetUp();
        closeRankBoardByItself = false;
    }

    void TearDown() override
    {
        m_watches.clear();
        DeskTest::TearDown();
    }

    // A fresh desk and board, as when the program starts again.
    void startProgram()
    {
        desk.reset();
        startDesk();
    }

    QString filePath() const { return scoresFilePath(); }
    bool fileExists() const { return QFileInfo::exists(filePath()); }
    HiScoreTable savedTable() const { return scores::decodeHiScores(readFile(filePath())); }

    // Runs act on the modal dialog of type Dialog once it is open, from
    // inside its event loop. The flag tells whether it ever opened. A dialog
    // that act leaves open fails the test and is closed.
    template <typename Dialog>
    std::shared_ptr<bool> whenModal(std::function<void(Dialog&)> act)
    {
        auto opened = std::make_shared<bool>(false);
        auto& watch = m_watches.emplace_back(std::make_unique<QTimer>());
        QTimer* timer = watch.get();
        QObject::connect(timer, &QTimer::timeout, [timer, opened, act] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer->stop();
            *opened = true;
            act(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->done(QDialog::Rejected);
            }
        });
        timer->start(5);
        return opened;
    }

    void clickOK() { QTest::mouseClick(&rank_board::okButton(*rankBoard), Qt::LeftButton); }

    // Names the new row on the board at the end of the next game and closes it.
    std::shared_ptr<bool> whenBoardNames(const QString& name)
    {
        return whenModal<TRankBrd>([this, name](TRankBrd&) {
            typeName(name);
            clickOK();
        });
    }
    void typeName(const QString& name) { QTest::keyClicks(&rank_board::nameEdit(*rankBoard), name); }
    QString shownRow(int row) const
    {
        const rank_board::RowLabels labels = rank_board::row(*rankBoard, row);
        return labels.score.text() + u'|' + labels.name.text() + u'|' + labels.date.text();
    }

    std::vector<std::unique_ptr<QTimer>> m_watches;
};

QString today()
{
    return QDate::currentDate().toString(u"yyyy/MM/dd");
}

QString defaultRow(int row)
{
    const scores::HiScoreEntry& entry = scores::defaultHiScores()[row];
    return QStringLiteral("%1 |%2|%3").arg(entry.Score).arg(entry.Name.text(), entry.Date.text());
}

// A finished game that places ends on the board with the edit in its row;
// the typed name, Enter and "OK" write the file; the next run of the
// program reads it back and ranks its own game into it.
TEST_F(DeskScores, WholeGamePlacesAndTheNextRunReadsItBack)
{
    const auto firstBoard = whenModal<TRankBrd>([this](TRankBrd& shown) {
        EXPECT_EQ(rank_board::message(shown).text(), QStringLiteral("Your Score : 300"));
        EXPECT_EQ(shownRow(3), QStringLiteral("300 ||") + today());
        EXPECT_EQ(rank_board::nameEdit(shown).pos(), QPoint(72, 176));
        EXPECT_TRUE(rank_board::nameEdit(shown).isVisible());
        // The keyboard goes to the edit whenever the board is the active window.
        EXPECT_EQ(shown.focusWidget(), &rank_board::nameEdit(shown));
        clickOK();
        EXPECT_TRUE(shown.isVisible()) << "closed without a name";
        typeName(QStringLiteral("Alice"));
        QTest::keyClick(&rank_board::nameEdit(shown), Qt::Key_Return);
        EXPECT_TRUE(shown.isVisible());
        EXPECT_FALSE(rank_board::nameEdit(shown).isVisible());
        EXPECT_EQ(shownRow(3), QStringLiteral("300 |Alice|") + today());
        EXPECT_EQ(savedTable()[3].Name.text(), QStringLiteral("Alice")) << "not saved once named";
        clickOK();
    });
    playGame(GameOf300);

    EXPECT_TRUE(*firstBoard);
    EXPECT_EQ(state().GrandTotal, 300);
    EXPECT_EQ(askedAppDir, platform::Application::ExeDir());
    EXPECT_EQ(info(), "Ready.");
    EXPECT_EQ(state().Phase, game::PhaseReady);
    EXPECT_EQ(readFile(filePath()).size(), 400);
    const HiScoreTable saved = savedTable();
    const HiScoreTable& defaults = scores::defaultHiScores();
    EXPECT_TRUE(std::equal(defaults.begin(), defaults.begin() + 3, saved.begin()));
    EXPECT_EQ(saved[3].Score, 300);
    EXPECT_EQ(saved[3].Name.text(), QStringLiteral("Alice"));
    EXPECT_EQ(saved[3].Date.text(), today());
    EXPECT_TRUE(std::equal(defaults.begin() + 3, defaults.begin() + 9, saved.begin() + 4));

    startProgram();
    const auto secondBoard = whenModal<TRankBrd>([this](TRankBrd& shown) {
        EXPECT_EQ(rank_board::nameEdit(shown).pos(), QPoint(72, 176));
        EXPECT_EQ(shownRow(4), QStringLiteral("300 |Alice|") + today());
        typeName(QStringLiteral("Bea"));
        clickOK();
    });
    playGame(GameOf300);

    EXPECT_TRUE(*secondBoard);
    EXPECT_EQ(savedTable()[3].Name.text(), QStringLiteral("Bea"));
    EXPECT_EQ(savedTable()[4].Name.text(), QStringLiteral("Alice"));
    EXPECT_EQ(savedTable()[9], defaults[7]);
}

// A total below all ten: the message shows it, there is no edit, "OK" closes
// at once, nothing is written, and the desk is ready for the next game.
TEST_F(DeskScores, TotalBelowAllTenIsShownButNotRecorded)
{
    const auto opened = whenModal<TRankBrd>([this](TRankBrd& shown) {
        EXPECT_EQ(rank_board::message(shown).text(), QStringLiteral("Your Score : 0"));
        EXPECT_FALSE(rank_board::nameEdit(shown).isVisible());
        for (int row = 0; row < 10; ++row)
            EXPECT_EQ(shownRow(row), defaultRow(row));
        clickOK();
    });
    playGame(GameOfZero);

    EXPECT_TRUE(*opened);
    EXPECT_FALSE(fileExists());
    EXPECT_EQ(info(), "Ready.");
    EXPECT_EQ(state().Phase, game::PhaseReady);
}

// From the menu, with no file and in the middle of a turn: the defaults,
// "High Score Best 10", no edit; nothing is written and the turn goes on.
TEST_F(DeskScores, MenuShowsTheTableAndWritesNothing)
{
    startTurnWith({1, 2, 3, 4, 5});
    const auto opened = whenModal<TRankBrd>([this](TRankBrd& shown) {
        EXPECT_EQ(rank_board::message(shown).text(), QStringLiteral("High Score Best 10"));
        EXPECT_FALSE(rank_board::nameEdit(shown).isVisible());
        for (int row = 0; row < 10; ++row)
            EXPECT_EQ(shownRow(row), defaultRow(row));
        clickOK();
    });
    choose("HighScoreH1");
    // The board opens from the event loop.
    QCoreApplication::processEvents();

    EXPECT_TRUE(*opened);
    EXPECT_FALSE(fileExists());
    EXPECT_EQ(info(), "2st Roll");
    EXPECT_TRUE(QDir(scoresDir.path()).isEmpty());
}

// While the board is open at the end of a game, clicks and keys cannot
// reach the desk's menu, but a screen reader's action can (it triggers the
// menu's action): High Score then does nothing, and the placing game keeps
// its row for the name.
TEST_F(DeskScores, HighScoreDoesNothingWhileTheBoardIsOpen)
{
    const auto opened = whenModal<TRankBrd>([this](TRankBrd& shown) {
        choose("HighScoreH1");
        QCoreApplication::processEvents();
        EXPECT_EQ(rank_board::message(shown).text(), QStringLiteral("Your Score : 300"));
        EXPECT_TRUE(rank_board::nameEdit(shown).isVisible());
        typeName(QStringLiteral("Alice"));
        clickOK();
    });
    playGame(GameOf300);

    EXPECT_TRUE(*opened);
    EXPECT_EQ(savedTable()[3].Score, 300);
    EXPECT_EQ(savedTable()[3].Name.text(), QStringLiteral("Alice"));
}

// How the player answers a message about a failed save.
enum class Answer { Return, Escape, Discard };

// What a message box said, and the button that Return presses.
struct SeenMessage
{
    QString text;
    QString informativeText;
    QString defaultButton;
};

// Answers the message boxes that open, one answer each (Escape, which
// answers nothing, leaves the box for the next answer), and keeps each
// box's texts. A box beyond the answers is kept too and given up by
// Discard, so that a test that meets more boxes than it expects fails
// instead of waiting for ever.
class MessageAnswers
{
public:
    explicit MessageAnswers(std::vector<Answer> answers)
        : m_answers{std::move(answers)}
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answerOne(); });
        m_timer.start(5);
    }

    // Each box, once per answer given.
    const std::vector<SeenMessage>& seen() const { return m_seen; }

private:
    void answerOne()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        m_seen.push_back({box->text(), box->informativeText(),
                          box->defaultButton() ? box->defaultButton()->text() : QString()});
        switch (m_next < m_answers.size() ? m_answers[m_next++] : Answer::Discard) {
        case Answer::Return: QTest::keyClick(box, Qt::Key_Return); break;
        case Answer::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
        case Answer::Discard: discardButton(*box)->click(); break;
        }
    }

    static QAbstractButton* discardButton(const QMessageBox& box)
    {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == QStringLiteral("&Discard"))
                return button;
        ADD_FAILURE() << "no Discard button";
        return box.buttons().front();
    }

    std::vector<Answer> m_answers;
    std::size_t m_next{};
    std::vector<SeenMessage> m_seen;
    QTimer m_timer;
};

// What a message about a failed save offers: to save the table in the data
// directory in place of the file beside the program, or to try the data
// directory again. Which comes when is the store's to decide.
// A damaged file, cut short here, is named before the board shows the rows
// it holds whole, the menu's board and the one at the end of a game alike;
// the save of the game that places keeps its bytes, as they were, beside it.
TEST_F(DeskScores, ADamagedFileIsToldAndItsBytesKept)
{
    const QByteArray damaged = scores::encodeHiScores(scores::defaultHiScores()).left(150);
    scores_test::writeFile(filePath(), damaged);
    const MessageAnswers answers({Answer::Return, Answer::Return});
    startTurnWith({1, 2, 3, 4, 5});
    const auto viewed = whenModal<TRankBrd>([this](TRankBrd&) {
        EXPECT_EQ(shownRow(2), defaultRow(2));
        EXPECT_EQ(shownRow(3), QStringLiteral("0 ||"));
        clickOK();
    });
    choose("HighScoreH1");
    QCoreApplication::processEvents();
    ASSERT_TRUE(*viewed);
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text,
              QStringLiteral("The high-score file \"%1\" is damaged: it holds 150 bytes, where a table takes 400.")
                  .arg(QDir::toNativeSeparators(filePath())));
    EXPECT_EQ(readFile(filePath()), damaged) << "a look at the board writes nothing";

    startProgram();
    const auto named = whenBoardNames(QStringLiteral("Alice"));
    playGame(GameOf300);
    ASSERT_TRUE(*named);
    EXPECT_EQ(answers.seen().size(), 2u);
    EXPECT_EQ(readFile(filePath()).size(), 400);
    EXPECT_EQ(savedTable()[3].Name.text(), QStringLiteral("Alice"));
    const QStringList kept =
        QDir(QFileInfo(filePath()).path()).entryList({QStringLiteral("HISCORE.DAT.damaged-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readFile(QFileInfo(filePath()).dir().filePath(kept.front())), damaged);
}

enum class Offer { SaveElsewhere, Retry };

struct FailedSaveCase
{
    const char* label;
    int dataDirectoryFailures;  // saves into the data directory that fail first
    std::vector<Answer> answers;
    std::vector<Offer> offers;  // what each answered message offers
    bool savedInDataDirectory;
};

void PrintTo(const FailedSaveCase& test, std::ostream* out)
{
    *out << test.label;
}

class FailedSaveAtTheEnd : public DeskScores, public ::testing::WithParamInterface<FailedSaveCase>
{};

// The file beside the program cannot be written when the player names the
// row. Each message names the file that failed and says what it offers;
// Return takes the offer, Escape answers nothing, and only Discard gives the
// row up. The file beside the program stays as it was, and whatever the
// answers, the game is then over.
TEST_P(FailedSaveAtTheEnd, SaysWhatFailedAndLosesTheRowOnlyOnDiscard)
{
    const FailedSaveCase& test = GetParam();
    scores::HiScoreTable previous = scores::defaultHiScores();
    previous[0].Name.setText(QStringLiteral("Earlier"));
    scores_test::writeFile(filePath(), scores::encodeHiScores(previous));
    scoresLocation.home.setReplacer(scores_test::failingSaves(1000));
    scoresLocation.dataDirectory.setReplacer(scores_test::failingSaves(test.dataDirectoryFailures));

    const auto board = whenBoardNames(QStringLiteral("Alice"));
    const MessageAnswers answers(test.answers);
    playGame(GameOf300);

    ASSERT_TRUE(*board);
    ASSERT_EQ(answers.seen().size(), test.offers.size());
    const QString home = QDir::toNativeSeparators(filePath());
    const QString data = QDir::toNativeSeparators(dataDirectoryFilePath());
    for (std::size_t i = 0; i < test.offers.size(); ++i) {
        const SeenMessage& seen = answers.seen()[i];
        SCOPED_TRACE(seen.text.toStdString());
        const bool elsewhere = test.offers[i] == Offer::SaveElsewhere;
        EXPECT_TRUE(seen.text.startsWith(
            QStringLiteral("Cannot write the high-score file \"%1\"").arg(elsewhere ? home : data)));
        EXPECT_EQ(seen.informativeText, elsewhere
                                            ? QStringLiteral("Save the table with your score in \"%1\" instead?").arg(data)
                                            : QStringLiteral("Your score is not saved yet. Try again?"));
        EXPECT_EQ(seen.defaultButton, elsewhere ? QStringLiteral("&Save") : QStringLiteral("&Retry"));
    }
    EXPECT_EQ(readFile(filePath()), scores::encodeHiScores(previous));
    if (test.savedInDataDirectory) {
        const HiScoreTable expected = scores_test::withGame(previous, 300, QStringLiteral("Alice"), QDate::currentDate());
        EXPECT_EQ(readFile(dataDirectoryFilePath()), scores::encodeHiScores(expected));
    } else {
        EXPECT_FALSE(QFile::exists(dataDirectoryFilePath()));
    }
    EXPECT_EQ(info(), "Ready.");
    EXPECT_EQ(state().Phase, game::PhaseReady);
}

// Each message, Save offered or Retry, with each answer.
INSTANTIATE_TEST_SUITE_P(
    DeskScores, FailedSaveAtTheEnd,
    ::testing::Values(
        FailedSaveCase{"ReturnSavesInTheDataDirectory", 0, {Answer::Return}, {Offer::SaveElsewhere}, true},
        FailedSaveCase{"DiscardGivesTheRowUp", 0, {Answer::Discard}, {Offer::SaveElsewhere}, false},
        FailedSaveCase{"EscapeAnswersNothing", 0, {Answer::Escape, Answer::Return},
                       {Offer::SaveElsewhere, Offer::SaveElsewhere}, true},
        FailedSaveCase{"ReturnRetries", 1, {Answer::Return, Answer::Return}, {Offer::SaveElsewhere, Offer::Retry},
                       true},
        FailedSaveCase{"DiscardGivesARetryUp", 1, {Answer::Return, Answer::Discard},
                       {Offer::SaveElsewhere, Offer::Retry}, false}),
    scores_test::ByLabel());

struct UnreadableTableCase
{
    const char* label;
    // Puts something that cannot be read in the place of the table.
    std::function<void(const QString& path)> make;
    const char* reason;
};

void PrintTo(const UnreadableTableCase& test, std::ostream* out)
{
    *out << test.label;
}

class UnreadableTableAtTheEnd : public DeskScores, public ::testing::WithParamInterface<UnreadableTableCase>
{
protected:
    void SetUp() override
    {
        DeskScores::SetUp();
        GetParam().make(filePath());
    }

    // What stands in the table's place is left as it was.
    void expectTheThingInPlaceUntouched() const
    {
        EXPECT_FALSE(QFileInfo(filePath()).isFile());
    }
};

// The table cannot be read when a game ends. The message names the file and
// says what is wrong with it, and offers to rank the game into the table in
// the data directory; Return does so, and the board takes the name there.
TEST_P(UnreadableTableAtTheEnd, ReturnRanksTheGameInTheDataDirectory)
{
    const MessageAnswers answers({Answer::Return});
    const auto board = whenBoardNames(QStringLiteral("Alice"));
    playGame(GameOf300);

    ASSERT_EQ(answers.seen().size(), 1u);
    const SeenMessage& seen = answers.seen().front();
    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("Cannot read the high-score file \"%1\": %2")
                                         .arg(QDir::toNativeSeparators(filePath()), QLatin1String(GetParam().reason))))
        << seen.text.toStdString();
    EXPECT_EQ(seen.informativeText, QStringLiteral("Rank your score in the table in \"%1\" and save it there?")
                                        .arg(QDir::toNativeSeparators(dataDirectoryFilePath())));
    EXPECT_EQ(seen.defaultButton, QStringLiteral("&Save"));
    EXPECT_TRUE(*board);
    const HiScoreTable expected =
        scores_test::withGame(scores::defaultHiScores(), 300, QStringLiteral("Alice"), QDate::currentDate());
    EXPECT_EQ(readFile(dataDirectoryFilePath()), scores::encodeHiScores(expected));
    expectTheThingInPlaceUntouched();
    EXPECT_EQ(info(), "Ready.");
}

// Discard gives the game up: no board, nothing written, and the game is
// over: a die no longer takes a mark, and "Shoot" starts a new game.
TEST_P(UnreadableTableAtTheEnd, DiscardEndsTheGame)
{
    const MessageAnswers answers({Answer::Discard});
    const auto board = whenModal<TRankBrd>([this](TRankBrd&) { clickOK(); });
    playGame(GameOf300);

    EXPECT_EQ(answers.seen().size(), 1u);
    EXPECT_FALSE(*board);
    EXPECT_FALSE(QFile::exists(dataDirectoryFilePath()));
    expectTheThingInPlaceUntouched();
    EXPECT_EQ(info(), "Ready.");
    EXPECT_EQ(state().Phase, game::PhaseReady);

    clickDie(1);
    EXPECT_TRUE(markedSlots().empty());
    pressShoot();
    EXPECT_EQ(info(), "1st Roll");
    EXPECT_EQ(state().NumberBoxes[1].State, game::BoxOpen);
    EXPECT_EQ(state().VelmoBoxes[9].State, game::BoxOpen);
}

INSTANTIATE_TEST_SUITE_P(
    DeskScores, UnreadableTableAtTheEnd,
    ::testing::Values(
        UnreadableTableCase{"Directory", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
                            "it is a directory"},
        // Opening a FIFO to read it would wait for a writer for ever.
        UnreadableTableCase{"Fifo",
                            [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0); },
                            "it is a FIFO"},
        UnreadableTableCase{"LinkToADevice",
                            [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); },
                            "it is a device"}),
    scores_test::ByLabel());

// The desk keeps one table for the whole run: once a row went to the data
// directory, the menu's board shows that file, and the next placing game is
// saved there without a message. Where a moved table is saved, and how its
// rows rank, is the store's rule and is checked with the store.
TEST_F(DeskScores, TheMenuAndTheNextGameFollowTheTableToTheDataDirectory)
{
    scoresLocation.home.setReplacer(scores_test::failingSaves(1000));
    const MessageAnswers answers({Answer::Return});
    const auto firstBoard = whenBoardNames(QStringLiteral("Alice"));
    playGame(GameOf300);
    ASSERT_TRUE(*firstBoard);
    ASSERT_EQ(answers.seen().size(), 1u);

    const auto menuBoard = whenModal<TRankBrd>([this](TRankBrd&) {
        EXPECT_EQ(shownRow(3), QStringLiteral("300 |Alice|") + today());
        clickOK();
    });
    choose("HighScoreH1");
    QCoreApplication::processEvents();
    EXPECT_TRUE(*menuBoard);

    const auto secondBoard = whenBoardNames(QStringLiteral("Bea"));
    playGame(GameOf300);
    EXPECT_TRUE(*secondBoard);
    EXPECT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(scores::decodeHiScores(readFile(dataDirectoryFilePath()))[3].Name.text(), QStringLiteral("Bea"));
}

// A folder beside the program that cannot be written, with the player's
// file in it: the board shows that file's rows, and the first placing game
// saves them with its own row into the data directory, leaving the
// player's file as it was.
TEST_F(DeskScores, ReadOnlyFolderShowsThePlayersTable)
{
    HiScoreTable players = scores::defaultHiScores();
    for (auto& entry : players)
        entry.Score += 5;
    players[0].Name.setText(QStringLiteral("Player One"));
    scores_test::writeFile(filePath(), scores::encodeHiScores(players));
    const scores::HiScoreFile inDataDirectory(dataDirectoryFilePath());
    scoresLocation = {inDataDirectory, scores::HiScoreFile(filePath()), inDataDirectory};

    const auto menuBoard = whenModal<TRankBrd>([this](TRankBrd& shown) {
        EXPECT_EQ(rank_board::shownTable(shown), rank_board::asShown(savedTable()));
        EXPECT_EQ(shownRow(0), QStringLiteral("387 |Player One|2001/01/01"));
        clickOK();
    });
    choose("HighScoreH1");
    QCoreApplication::processEvents();
    EXPECT_TRUE(*menuBoard);

    const auto gameBoard = whenModal<TRankBrd>([this](TRankBrd&) {
        EXPECT_EQ(shownRow(0), QStringLiteral("387 |Player One|2001/01/01"));
        EXPECT_EQ(rank_board::nameEdit(*rankBoard).pos(), QPoint(72, 176));
        typeName(QStringLiteral("Alice"));
        clickOK();
    });
    playGame(GameOf300);
    EXPECT_TRUE(*gameBoard);

    EXPECT_EQ(readFile(filePath()), scores::encodeHiScores(players));
    const HiScoreTable expected = scores_test::withGame(players, 300, QStringLiteral("Alice"), QDate::currentDate());
    EXPECT_EQ(readFile(dataDirectoryFilePath()), scores::encodeHiScores(expected));
    EXPECT_EQ(info(), "Ready.");
}

} // namespace
