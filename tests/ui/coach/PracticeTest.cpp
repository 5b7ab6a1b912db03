// The coach's practice: its advice hidden until the player has chosen, a
// question before a blunder, and the two switches remembered in a file,
// all through the real desk's controls and the coach window's check boxes.
#include "RecordedGames.h"
#include "ScreenReaderHears.h"
#include "support/ScoresTestSupport.h"
#include "support/SmallDisk.h"

#include "ui/coach/BlunderWarning.h"
#include "ui/coach/CoachTexts.h"
#include "ui/coach/HistoryModel.h"
#include "ui/coach/HistoryWindow.h"
#include "ui/coach/ReviewWindow.h"
#include "ui/platform/Announce.h"

#include "core/coach/PracticeSettings.h"
#include "core/strategy/GamePosition.h"

#include <QCheckBox>
#include <QTableView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <sys/stat.h>

#include <optional>

namespace {

using game::NumberSection;
using game::VelmoSection;
using strategy::ActionKind;
using strategy::Choice;

constexpr const char* HideAdvice = "HideAdvice";
constexpr const char* WarnBeforeBlunder = "WarnBeforeBlunder";

// The rows that show advice before a choice: none of them may show while
// the advice is hidden.
constexpr const char* AdviceRows[] = {"BestKeep", "BestBox", "Pending", "Option1", "Option5", "LastCost", "TotalCost"};
// What is told of the last choice while the advice is hidden.
constexpr const char* VerdictRows[] = {"Verdict", "YourChoice", "BestChoice"};

// The coach's window with its switches kept in a file of the test's, the
// desk asking it before "Shoot" acts, as the program runs with the coach.
// What the desk and the coach say to a screen reader is heard, and a
// question before a blunder is answered with the key the test names.
class PracticeTest : public RecordedGameTest
{
public:
    void SetUp() override
    {
        RecordedGameTest::SetUp();
        coachWindow->rememberPracticeIn(settingsFile());
        desk->setShootCheck([this] { return coachWindow->confirmShoot(*desk); });
        platform::setAnnouncementListener([this](QWidget*, const QString& text) { said << text; });
        QObject::connect(&questionAnswerer, &QTimer::timeout, [this] { answerQuestion(); });
        questionAnswerer.start(5);
    }

    void TearDown() override
    {
        questionAnswerer.stop();
        platform::setAnnouncementListener({});
        RecordedGameTest::TearDown();
    }

    QString settingsFile() const { return recordsDir.filePath(QStringLiteral("coach.json")); }

    QCheckBox& switchBox(const char* name) const
    {
        auto* box = coachWindow->findChild<QCheckBox*>(QLatin1String(name));
        EXPECT_NE(box, nullptr) << name;
        return *box;
    }

    // Clicks the check box when it is not as wanted.
    void turnSwitch(const char* name, bool on)
    {
        QCheckBox& box = switchBox(name);
        if (box.isChecked() != on)
            QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
        ASSERT_EQ(box.isChecked(), on) << name;
        settle();
    }

    QWidget* shownRow(const char* name) const
    {
        QWidget* found = coachWindow->findChild<QWidget*>(QLatin1String(name));
        return found && found->isVisible() ? found : nullptr;
    }

    QString rowPart(const char* name, const char* part) const
    {
        QWidget* row = shownRow(name);
        return row ? row->findChild<QLabel*>(QLatin1String(part))->text() : QStringLiteral("(hidden)");
    }

    QString reading(const char* name) const
    {
        QWidget* row = shownRow(name);
        return row ? QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name) : QStringLiteral("(hidden)");
    }

    // No row of advice shows, only the par and the score, and the last
    // choice's verdict once there is one.
    void expectAdviceHidden() const
    {
        for (const char* name : AdviceRows)
            EXPECT_EQ(shownRow(name), nullptr) << name << " shows with the advice hidden";
        EXPECT_NE(shownRow("Par"), nullptr);
        EXPECT_NE(shownRow("Score"), nullptr);
        const std::vector<coach::Decision>& decisions = coachWindow->coach().decisions();
        if (decisions.empty()) {
            for (const char* name : VerdictRows)
                EXPECT_EQ(shownRow(name), nullptr) << name;
        } else {
            expectVerdictOf(decisions.back());
        }
    }

    void expectAdviceShown() const
    {
        for (const char* name : {"BestKeep", "Option1", "Option5", "LastCost", "TotalCost"})
            EXPECT_NE(shownRow(name), nullptr) << name << " is not shown with the advice shown";
        for (const char* name : VerdictRows)
            EXPECT_EQ(shownRow(name), nullptr) << name;
    }

    // The class, the cost and the best choice of the decision, as the rows
    // show it and a screen reader reads it.
    void expectVerdictOf(const coach::Decision& decision) const
    {
        const QString cost = coach_view::valueText(decision.cost());
        EXPECT_EQ(reading("Verdict"), QStringLiteral("Cost: %1, %2").arg(coach_view::classText(decision.decisionClass()), cost));
        EXPECT_EQ(rowPart("BestChoice", "Value"), coach_view::valueText(decision.best.expectedTotal));
        EXPECT_EQ(rowPart("YourChoice", "Value"), coach_view::valueText(decision.chosen.expectedTotal));
        if (decision.best.action.kind == ActionKind::Fix)
            EXPECT_EQ(rowPart("BestChoice", "Middle"), coach_view::boxText(decision.best));
        else
            EXPECT_TRUE(reading("BestChoice").contains(QStringLiteral("throw slot"))) << reading("BestChoice").toStdString();
    }

    // The first choice of the kind at the position on the desk whose cost
    // falls in the class.
    std::optional<Choice> choiceOfClass(coach::DecisionClass decisionClass, ActionKind kind) const
    {
        const std::vector<Choice> choices = coachWindow->coach().choices();
        for (const Choice& choice : choices)
            if (choice.action.kind == kind
                && coach::classOf(choices.front().expectedTotal - choice.expectedTotal) == decisionClass)
                return choice;
        return std::nullopt;
    }

    // Marks the dice the choice throws again, or chooses its box, on the desk.
    void markOnTheDesk(const Choice& choice)
    {
        if (choice.action.kind == ActionKind::Fix) {
            const auto [section, box] = game::boxAt(choice.action.box);
            clickLabel(section, box);
            return;
        }
        for (int slot = 1; slot <= rules::DiceCount; ++slot)
            if (choice.action.rethrow[slot])
                clickDie(slot);
    }

    // A question asked, as a screen reader finds it.
    struct Question
    {
        QAccessible::Role role;
        QString name;
        QString description;
        QWidget* over;
        QString focused;
    };

    // The question is modal: found as the modal window, over the window it
    // names, and answered, once it is active, by a key to what has its focus.
    void answerQuestion()
    {
        auto* question = qobject_cast<coach_view::BlunderWarning*>(QApplication::activeModalWidget());
        if (!question || !question->isActiveWindow() || !question->property("answered").isNull())
            return;
        question->setProperty("answered", true);
        QAccessibleInterface* const read = QAccessible::queryAccessibleInterface(question);
        QWidget* const focused = QApplication::focusWidget();
        const bool inside = focused && focused->window() == question;
        questions.push_back({read->role(), read->text(QAccessible::Name), read->text(QAccessible::Description),
                             question->parentWidget(), inside ? focused->objectName() : QString()});
        QTest::keyClick(inside ? focused : question, answer);
    }

    QStringList said;
    std::vector<Question> questions;
    Qt::Key answer{Qt::Key_Escape};
    QTimer questionAnswerer;
};

// A whole game played by the desk's clicks, every other turn with the
// advice hidden: hidden, the window shows the par and the score and, after
// each choice, that choice's class, cost and best choice, which a screen
// reader hears at once; shown, the advice is back at once. The game is
// then marked as played with the advice hidden, in its record and review.
TEST_F(PracticeTest, HidesTheAdviceUntilEachChoiceThroughAWholeGame)
{
    pressShoot();
    int turnNumber = 0;
    for (const ScriptedTurn& turn : scriptedGame()) {
        const bool hidden = ++turnNumber % 2 == 1;
        SCOPED_TRACE(testing::Message() << "turn " << turnNumber << (hidden ? ", hidden" : ", shown"));
        turnSwitch(HideAdvice, hidden);
        rollTo(turn.dice);
        pressShoot();
        settle();
        hidden ? expectAdviceHidden() : expectAdviceShown();
        const auto decide = [&] {
            said.clear();
            pressShoot();
            settle();
            const QString verdict = coach_view::verdictText(coachWindow->coach().decisions().back());
            EXPECT_EQ(said.contains(verdict), hidden) << verdict.toStdString() << " among " << said.join(u'|').toStdString();
        };
        for (const auto& [thrown, faces] : turn.rethrows) {
            for (const int slot : thrown)
                clickDie(slot);
            settle();
            EXPECT_EQ(shownRow("Pending") != nullptr, !hidden) << "the dice marked";
            rollTo(faces);
            decide();
            if (hidden)
                expectAdviceHidden();
        }
        clickLabel(turn.section, turn.box);
        settle();
        EXPECT_EQ(shownRow("Pending") != nullptr, !hidden) << "the box chosen";
        decide();
        if (hidden && turnNumber < static_cast<int>(scriptedGame().size()))
            expectAdviceHidden();
    }

    ASSERT_TRUE(coachWindow->coach().review().has_value());
    EXPECT_TRUE(coachWindow->coach().review()->adviceHidden);
    EXPECT_EQ(labelText(*coachWindow, QStringLiteral("Heading")), QStringLiteral("The game in review (advice hidden)"));
    EXPECT_NE(shownRow("FinalTotal"), nullptr) << "the review shows whole";
    EXPECT_NE(shownRow("TotalCost"), nullptr);
    EXPECT_TRUE(lastRecord().adviceHidden);
}

// Turned on in the middle of a turn, the switch hides the advice from then
// on, the choice marked now included; turned off, the advice is back at
// once. A game never hidden is not marked.
TEST_F(PracticeTest, HidesAndShowsTheAdviceAtOnceInTheMiddleOfATurn)
{
    pressShoot();
    rollTo({6, 1, 6, 3, 6});
    pressShoot();
    clickDie(2);
    settle();
    ASSERT_NE(shownRow("Pending"), nullptr);
    turnSwitch(HideAdvice, true);
    expectAdviceHidden();
    turnSwitch(HideAdvice, false);
    expectAdviceShown();
    EXPECT_NE(shownRow("Pending"), nullptr);
    EXPECT_TRUE(coachWindow->coach().playedWithAdviceHidden()) << "the dice waited with the advice hidden";

    chooseNewGame();
    playScriptedGame();
    EXPECT_FALSE(lastRecord().adviceHidden);
}

// How "Shoot" is pressed, and the answer to the question.
struct WarningCase
{
    const char* what;
    Qt::Key press;  // Qt::Key_unknown: a click
    Qt::Key answer;
    bool shootTaken;

    friend void PrintTo(const WarningCase& c, std::ostream* out) { *out << c.what; }
};

class BlunderWarningTest : public PracticeTest, public ::testing::WithParamInterface<WarningCase>
{
public:
    void press(Qt::Key key)
    {
        if (key == Qt::Key_unknown) {
            pressShoot();
            return;
        }
        activate();
        rollButton()->setFocus();
        PracticeTest::press(key);
    }
};

// A keep and a box that would each be a blunder are asked about first,
// however "Shoot" is pressed: the question, over the desk, names the
// choice, its cost and the best one. Enter goes on, as if nothing had
// asked; Escape takes the press back and the game is as it was, the dice
// still marked or the box still chosen.
TEST_P(BlunderWarningTest, AsksBeforeABlunder)
{
    turnSwitch(WarnBeforeBlunder, true);
    answer = GetParam().answer;
    press(GetParam().press);
    rollTo({6, 6, 6, 6, 6});
    press(GetParam().press);
    EXPECT_TRUE(questions.empty()) << "starting a game and its first roll never ask";

    for (const ActionKind kind : {ActionKind::Rethrow, ActionKind::Fix}) {
        SCOPED_TRACE(kind == ActionKind::Rethrow ? "a keep" : "a box");
        const std::optional<Choice> blunder = choiceOfClass(coach::DecisionClass::Blunder, kind);
        ASSERT_TRUE(blunder.has_value());
        markOnTheDesk(*blunder);
        const double cost = *coachWindow->coach().pendingCost();
        const Choice best = coachWindow->coach().choices().front();
        const SheetSnapshot before = snapshot();
        const game::Transcript transcriptBefore = desk->game().transcript();
        questions.clear();
        rollTo({1});
        press(GetParam().press);
        settle();

        ASSERT_EQ(questions.size(), 1u);
        const Question& asked = questions.front();
        EXPECT_EQ(asked.role, QAccessible::Dialog);
        EXPECT_EQ(asked.name, QStringLiteral("A blunder?"));
        EXPECT_EQ(asked.over, desk.get());
        EXPECT_EQ(asked.focused, QStringLiteral("GoOn"));
        EXPECT_EQ(asked.description, QStringLiteral("%1? It would cost %2 points against the best choice: %3.")
                                         .arg(coach_view::capitalised(coach_view::actionText(*blunder)),
                                              coach_view::valueText(cost), coach_view::actionText(best)));
        if (GetParam().shootTaken) {
            EXPECT_NE(desk->game().transcript(), transcriptBefore) << "the Shoot was taken";
        } else {
            EXPECT_EQ(snapshot(), before) << "taken back: nothing happened";
            EXPECT_EQ(desk->game().transcript(), transcriptBefore);
            markOnTheDesk(*blunder);  // unmarks the dice, or releases the box
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, BlunderWarningTest,
    ::testing::Values(WarningCase{"a click, then Enter", Qt::Key_unknown, Qt::Key_Return, true},
                      WarningCase{"a click, then Escape", Qt::Key_unknown, Qt::Key_Escape, false},
                      WarningCase{"the space bar, then Enter", Qt::Key_Space, Qt::Key_Return, true},
                      WarningCase{"the space bar, then Escape", Qt::Key_Space, Qt::Key_Escape, false},
                      WarningCase{"Enter, then Enter", Qt::Key_Return, Qt::Key_Return, true},
                      WarningCase{"Enter, then Escape", Qt::Key_Return, Qt::Key_Escape, false}));

// Neither switch changes the game or the desk: a turn played with both on,
// a blunder asked about and gone on with, leaves every control and value of
// the desk as the same clicks leave them without the coach.
TEST_F(PracticeTest, TheSwitchesChangeNothingOnTheDesk)
{
    const auto playATurn = [this] {
        pressShoot();
        rollTo({6, 6, 6, 6, 6});
        pressShoot();
        clickLabel(NumberSection, 2);
        pressShoot();
        rollTo({2, 2, 5, 5, 3});
        pressShoot();
        clickDie(5);
        settle();
    };
    turnSwitch(HideAdvice, true);
    turnSwitch(WarnBeforeBlunder, true);
    answer = Qt::Key_Return;
    playATurn();
    ASSERT_EQ(questions.size(), 1u) << "Dues with five sixes is a blunder";
    const SheetSnapshot practised = snapshot();

    desk->setShootCheck({});
    recorder.reset();
    coachWindow.reset();
    chooseNewGame();
    playATurn();
    EXPECT_EQ(snapshot(), practised);
}

// A choice that costs less than a blunder goes at once, as does a blunder
// while the warning is off.
TEST_F(PracticeTest, AsksNothingBeforeALesserChoiceNorWithTheWarningOff)
{
    turnSwitch(WarnBeforeBlunder, true);
    pressShoot();
    rollTo({6, 1, 6, 3, 6});
    pressShoot();
    const std::optional<Choice> mistake = choiceOfClass(coach::DecisionClass::Mistake, ActionKind::Rethrow);
    ASSERT_TRUE(mistake.has_value());
    markOnTheDesk(*mistake);
    rollTo({6});
    pressShoot();
    EXPECT_EQ(desk->game().transcript().rollsInPlay.size(), 2u) << "the dice are thrown";

    turnSwitch(WarnBeforeBlunder, false);
    const std::optional<Choice> blunder = choiceOfClass(coach::DecisionClass::Blunder, ActionKind::Fix);
    ASSERT_TRUE(blunder.has_value());
    markOnTheDesk(*blunder);
    pressShoot();
    EXPECT_EQ(desk->game().transcript().turns.size(), 1u) << "the box is fixed";
    EXPECT_TRUE(questions.empty()) << questions.front().description.toStdString();
}

// The switches are remembered between runs: a new window given the same
// file turns them as the player left them, and hides the advice at once.
TEST_F(PracticeTest, RemembersTheSwitchesBetweenRuns)
{
    EXPECT_FALSE(switchBox(HideAdvice).isChecked());
    EXPECT_FALSE(switchBox(WarnBeforeBlunder).isChecked());
    turnSwitch(HideAdvice, true);
    turnSwitch(WarnBeforeBlunder, true);
    EXPECT_EQ(coach::readPracticeSettings(settingsFile()), (coach::PracticeSettings{true, true}));

    recorder.reset();
    coachWindow.reset();
    coachWindow = std::make_unique<CoachWindow>(desk->game(), desk->dieFaceSheet());
    coachWindow->setTable(sharedWholeGameTable());
    coachWindow->rememberPracticeIn(settingsFile());
    coachWindow->show();
    EXPECT_TRUE(switchBox(HideAdvice).isChecked());
    EXPECT_TRUE(switchBox(WarnBeforeBlunder).isChecked());
    pressShoot();
    rollTo({6, 1, 6, 3, 6});
    pressShoot();
    settle();
    expectAdviceHidden();
    EXPECT_TRUE(coachWindow->coach().playedWithAdviceHidden());
}

// Two copies of the game on one file each keep the switch they turned in
// it, and neither undoes the other's; each plays as its own switches say.
TEST_F(PracticeTest, TwoCopiesKeepTheSwitchEachTurned)
{
    CoachWindow other(desk->game(), desk->dieFaceSheet());
    other.rememberPracticeIn(settingsFile());
    turnSwitch(HideAdvice, true);
    other.findChild<QCheckBox*>(QLatin1String(WarnBeforeBlunder))->click();
    EXPECT_EQ(coach::readPracticeSettings(settingsFile()), (coach::PracticeSettings{true, true}));
    EXPECT_FALSE(other.findChild<QCheckBox*>(QLatin1String(HideAdvice))->isChecked());
    EXPECT_FALSE(switchBox(WarnBeforeBlunder).isChecked());

    turnSwitch(HideAdvice, false);
    EXPECT_EQ(coach::readPracticeSettings(settingsFile()), (coach::PracticeSettings{false, true}));
}

// What keeps the switches from their file: a folder, a FIFO or a link in
// its place, or a full disk.
struct UnwritableCase
{
    const char* what;
    void (*place)(const QString& file);
    const char* reason;

    friend void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.what; }
};

class UnwritableSettings : public PracticeTest, public ::testing::WithParamInterface<UnwritableCase>
{};

// A file that cannot be written keeps the switches for the session: the
// advice hides all the same, and the window says at its foot that they
// are not saved, with the file and why for a screen reader, and nothing
// is written through what stands in the file's place.
TEST_P(UnwritableSettings, KeepTheSwitchesForTheSessionAndSaySo)
{
    GetParam().place(settingsFile());
    const QByteArray linkedBefore = scores_test::readFile(recordsDir.filePath(QStringLiteral("elsewhere.json")));
    const QLabel* trouble = coachWindow->findChild<QLabel*>(QStringLiteral("SettingsTrouble"));
    ASSERT_NE(trouble, nullptr);
    EXPECT_FALSE(trouble->isVisible());

    turnSwitch(HideAdvice, true);
    EXPECT_TRUE(trouble->isVisible());
    EXPECT_EQ(trouble->text(), QStringLiteral("Not saved!"));
    EXPECT_EQ(trouble->accessibleDescription(),
              settingsFile() + QStringLiteral(": cannot be written (%1)\nThe switches hold until the program ends.")
                                   .arg(QLatin1String(GetParam().reason)));
    pressShoot();
    rollTo({6, 1, 6, 3, 6});
    pressShoot();
    settle();
    expectAdviceHidden();
    EXPECT_EQ(scores_test::readFile(recordsDir.filePath(QStringLiteral("elsewhere.json"))), linkedBefore);
}

void linkElsewhere(const QString& file)
{
    const QString target = QFileInfo(file).dir().filePath(QStringLiteral("elsewhere.json"));
    coach::writePracticeSettings(target, {});
    ASSERT_TRUE(QFile::link(target, file));
}

INSTANTIATE_TEST_SUITE_P(
    InTheWay, UnwritableSettings,
    ::testing::Values(
        UnwritableCase{"a folder", [](const QString& file) { ASSERT_TRUE(QDir().mkpath(file)); }, "it is a directory, not a file"},
        UnwritableCase{"a FIFO",
                       [](const QString& file) { ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0644), 0); },
                       "it is a FIFO, not a file"},
        UnwritableCase{"a link", linkElsewhere, "it is a symbolic link, which is not written through"}));

// A full disk: the switches hold, the file keeps what it had, and once
// there is room the next turn of a switch saves both and the warning goes.
TEST_F(PracticeTest, AFullDiskKeepsTheSwitchesUntilThereIsRoom)
{
    const SmallDisk disk;
    if (!disk.active())
        GTEST_SKIP() << "mounting a small disk needs root";
    const QString file = disk.filePath(QStringLiteral("velmo/coach.json"));
    coachWindow->rememberPracticeIn(file);
    turnSwitch(WarnBeforeBlunder, true);
    const QByteArray saved = scores_test::readFile(file);
    const QLabel* trouble = coachWindow->findChild<QLabel*>(QStringLiteral("SettingsTrouble"));

    ASSERT_TRUE(disk.fill());
    turnSwitch(HideAdvice, true);
    EXPECT_TRUE(trouble->isVisible());
    EXPECT_TRUE(trouble->accessibleDescription().startsWith(file + QStringLiteral(": cannot be written (No space left on device)")))
        << trouble->accessibleDescription().toStdString();
    EXPECT_EQ(scores_test::readFile(file), saved);
    EXPECT_TRUE(coachWindow->coach().adviceHidden());

    ASSERT_TRUE(QFile::remove(disk.filePath(QStringLiteral("filler"))));
    turnSwitch(WarnBeforeBlunder, false);
    EXPECT_FALSE(trouble->isVisible());
    EXPECT_EQ(coach::readPracticeSettings(file), (coach::PracticeSettings{true, false}));
}

// Tab reaches each switch after the window's buttons, and a screen reader
// reads it as a check box with its name and whether it is checked; the
// space bar turns it.
TEST_F(PracticeTest, EachSwitchIsACheckBoxThatTabReaches)
{
    coachWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(coachWindow.get()));
    coachWindow->findChild<QPushButton*>(QStringLiteral("HistoryButton"))->setFocus();
    const struct
    {
        const char* name;
        const char* spoken;
    } switches[] = {{HideAdvice, "Hide the advice until I choose"}, {WarnBeforeBlunder, "Warn before a blunder"}};
    for (const auto& expected : switches) {
        SCOPED_TRACE(expected.name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &switchBox(expected.name));
        QAccessibleInterface* const box = QAccessible::queryAccessibleInterface(&switchBox(expected.name));
        EXPECT_EQ(box->role(), QAccessible::CheckBox);
        EXPECT_EQ(box->text(QAccessible::Name), QLatin1String(expected.spoken));
        EXPECT_FALSE(box->state().checked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(box->state().checked);
    }
    EXPECT_EQ(coach::readPracticeSettings(settingsFile()), (coach::PracticeSettings{true, true}));
}

// The History window marks the games played with the advice hidden in a
// column of their own, which a screen reader reads in the table, and the
// review of such a game says so.
TEST_F(PracticeTest, TheHistoryAndTheReviewTellAGamePlayedWithTheAdviceHidden)
{
    playScriptedGame();
    chooseNewGame();
    turnSwitch(HideAdvice, true);
    playScriptedGame();
    turnSwitch(HideAdvice, false);

    coachWindow->openHistory();
    coach_view::HistoryWindow* const history = coachWindow->historyWindow();
    ASSERT_NE(history, nullptr);
    waitForHistory(*history);
    QAccessibleTableInterface* const table =
        QAccessible::queryAccessibleInterface(history->table())->tableInterface();
    ASSERT_EQ(table->rowCount(), 2);
    const int advice = coach_view::HistoryModel::AdviceColumn;
    EXPECT_EQ(history->model().headerData(advice, Qt::Horizontal).toString(), QStringLiteral("Advice"));
    EXPECT_EQ(table->cellAt(0, advice)->text(QAccessible::Name), QStringLiteral("hidden")) << "the newest game";
    EXPECT_EQ(table->cellAt(1, advice)->text(QAccessible::Name), QStringLiteral("shown"));

    for (const int row : {0, 1}) {
        SCOPED_TRACE(row);
        history->openReview(row);
        ASSERT_NE(history->review(), nullptr);
        QWidget* const mark = history->review()->findChild<QWidget*>(QStringLiteral("Advice"));
        ASSERT_EQ(mark != nullptr, row == 0);
        if (mark) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(mark)->text(QAccessible::Name), QStringLiteral("Advice: hidden"));
        }
    }
}

} // namespace

