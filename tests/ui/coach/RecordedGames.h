#pragma once

#include "ui/coach/CoachWindow.h"
#include "ui/coach/ExplanationSource.h"
#include "ui/coach/HistoryWindow.h"
#include "ui/coach/ReviewWindow.h"
#include "ui/desk/DeskFixture.h"

#include "support/QStringPrinter.h"
#include "support/WholeGameTable.h"

#include "core/coach/GameRecorder.h"
#include "core/coach/RecordStore.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

// One turn of a scripted game: the first roll, then the slots thrown again
// and where they land, roll by roll, and the box fixed.
struct ScriptedTurn
{
    std::vector<int> dice;
    std::vector<std::pair<std::vector<int>, std::vector<int>>> rethrows;
    int section;
    int box;
};

// A whole game of 18 decisions: a turn of two rolls, one of three, then
// thirteen turns scored on their first roll, most of them badly.
inline std::vector<ScriptedTurn> scriptedGame()
{
    using game::NumberSection;
    using game::VelmoSection;
    std::vector<ScriptedTurn> turns{
        {{6, 1, 6, 3, 6}, {{{2, 4}, {6, 6}}}, VelmoSection, 9},
        {{2, 2, 5, 5, 3}, {{{5}, {4}}, {{1}, {1}}}, NumberSection, 2},
    };
    for (const int box : {1, 3, 4, 5, 6})
        turns.push_back({{1, 2, 3, 4, 6}, {}, NumberSection, box});
    for (int box = 1; box <= 8; ++box)
        turns.push_back({{5, 5, 5, 2, 2}, {}, VelmoSection, box});
    return turns;
}

// A desk with the coach's window beside it and a recorder writing into a
// temporary directory, as the program runs with the coach. Scripted games
// are played through the desk's widgets.
class RecordedGameTest : public DeskTest
{
public:
    void SetUp() override
    {
        DeskTest::SetUp();
        ASSERT_TRUE(recordsDir.isValid());
        // The windows of every test explain from the tables of the process,
        // which then never breaks the table down a second time.
        coach_view::ExplanationSource::program().setTables(sharedWholeGameTable(), sharedWholeGameBreakdown());
        coachWindow = std::make_unique<CoachWindow>(desk->game(), desk->dieFaceSheet());
        coachWindow->setTable(sharedWholeGameTable());
        coachWindow->setRecordsDirectory(recordsDirectory());
        coachWindow->standBeside(*desk);
        coachWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(coachWindow.get()));
        // After the coach, so that the record keeps the coach's review. Its
        // clock runs a minute a call from long before the test, as a
        // review's date would tell, so that each game starts after the last.
        recorder = std::make_unique<coach::GameRecorder>(
            desk->game(), recordsDirectory(), &coachWindow->coach(),
            [minutes = 0]() mutable { return GamesStarted.addSecs(60LL * minutes++); });
        coachWindow->followRecorder(*recorder);
    }

    void TearDown() override
    {
        recorder.reset();
        coachWindow.reset();
        DeskTest::TearDown();
    }

    static inline const QDateTime GamesStarted{QDate(2026, 3, 14), QTime(15, 9)};

    QString recordsDirectory() const { return recordsDir.filePath(QStringLiteral("games")); }

    void settle() { QCoreApplication::processEvents(); }

    void playScriptedGame()
    {
        pressShoot();
        for (const ScriptedTurn& turn : scriptedGame()) {
            rollTo(turn.dice);
            pressShoot();
            for (const auto& [thrown, faces] : turn.rethrows) {
                for (const int slot : thrown)
                    clickDie(slot);
                rollTo(faces);
                pressShoot();
            }
            clickLabel(turn.section, turn.box);
            pressShoot();
        }
        settle();
    }

    // Plays the scripted game and opens its review from the coach's window,
    // active; none when it does not open.
    coach_view::ReviewWindow* reviewScriptedGame()
    {
        playScriptedGame();
        coachWindow->findChild<QPushButton*>(QStringLiteral("ReviewButton"))->click();
        coach_view::ReviewWindow* const review = coachWindow->reviewWindow();
        if (!review)
            return nullptr;
        review->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(review));
        return review;
    }

    // Waits until the history has read its records and shows them.
    static void waitForHistory(const coach_view::HistoryWindow& history)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !history.isReading(); }, 30'000)) << "the history is still reading";
    }

    // The record of the game just played, as its file holds it.
    coach::GameRecord lastRecord() const { return coach::readRecord(recorder->file()); }

    // The text of a labelled child of a window, or a note that it is missing.
    static QString labelText(const QWidget& window, const QString& name)
    {
        const QLabel* found = window.findChild<QLabel*>(name);
        return found ? found->text() : QStringLiteral("(no label %1)").arg(name);
    }

    QTemporaryDir recordsDir;
    std::unique_ptr<CoachWindow> coachWindow;
    std::unique_ptr<coach::GameRecorder> recorder;
};
