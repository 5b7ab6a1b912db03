#include "ui/Palette.h"
#include "ui/coach/CoachTexts.h"
#include "ui/coach/DrillWindow.h"
#include "ui/coach/ExplanationSource.h"
#include "ui/coach/HistoryWindow.h"
#include "ui/coach/RetryWindow.h"
#include "ui/coach/ReviewWindow.h"
#include "ui/coach/TrendGraph.h"

#include "Contrast.h"
#include "RecordedGames.h"
#include "RetryControls.h"
#include "support/FileInTheWay.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

namespace {

// One colour of text on the colour behind it, and where it is drawn.
struct Lettering
{
    QString where;
    QColor text;
    QColor background;
};

// What lies behind a widget: the nearest widget, itself included, that
// fills its background.
QColor backgroundBehind(const QWidget& widget)
{
    for (const QWidget* at = &widget; at; at = at->parentWidget())
        if (at->autoFillBackground() || at->isWindow())
            return at->palette().color(at->backgroundRole());
    return {};
}

// Every colour of text the window shows on the controls that can be used,
// by the roles each kind of widget letters itself in: labels and check
// boxes on what lies behind them, buttons and headers on their face, tables
// on their rows, alternate rows and the chosen row, graphs on their page.
std::vector<Lettering> letteringOf(const QWidget& window)
{
    std::vector<Lettering> found;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // A control that cannot be used asks for no contrast, as its grey says.
        if (!widget->isVisible() || !widget->isEnabled())
            continue;
        const QPalette& colours = widget->palette();
        const auto add = [&](QPalette::ColorRole text, QColor background) {
            found.push_back({widget->parentWidget()->objectName() + u'/' + widget->objectName() + u' '
                                 + QLatin1String(widget->metaObject()->className()),
                             colours.color(text), background});
        };
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty()) {
            add(label->foregroundRole(), backgroundBehind(*label));
        } else if (qobject_cast<const QCheckBox*>(widget)) {
            add(widget->foregroundRole(), backgroundBehind(*widget));
        } else if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QHeaderView*>(widget)) {
            add(QPalette::ButtonText, colours.color(QPalette::Button));
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            add(QPalette::Text, colours.color(QPalette::Base));
            if (view->alternatingRowColors())
                add(QPalette::Text, colours.color(QPalette::AlternateBase));
            add(QPalette::HighlightedText, colours.color(QPalette::Highlight));
        } else if (const auto* bar = qobject_cast<const QProgressBar*>(widget); bar && bar->isTextVisible()) {
            add(QPalette::Text, colours.color(QPalette::Base));
            add(QPalette::HighlightedText, colours.color(QPalette::Highlight));
        } else if (qobject_cast<const coach_view::TrendGraph*>(widget)) {
            add(QPalette::WindowText, colours.color(QPalette::Window));
        }
    }
    return found;
}

// Checks every text of the window against the 4.5:1 that text needs; tells
// how many texts it checked.
std::size_t expectReadable(const QWidget& window)
{
    const std::vector<Lettering> lettering = letteringOf(window);
    for (const Lettering& text : lettering)
        EXPECT_GE(contrastRatio(text.text, text.background), 4.5)
            << window.objectName().toStdString() << ": " << text.where.toStdString() << ", " << text.text.name().toStdString()
            << " on " << text.background.name().toStdString();
    return lettering.size();
}

// The coach's windows with everything they show: the coach after a roll
// with dice marked and at the end of a game with a record it cannot write,
// the review at each of its decisions with their explanations and while it
// waits for them, a retry before and after its answer with its
// explanation, the history with an unreadable record and an unfinished
// game, and a drill answered.
using CoachWindowsContrastTest = RecordedGameTest;

// Every text of the coach's windows reads at 4.5:1 against what lies behind
// it, whatever the row, the tint of a class or the selection.
TEST_F(CoachWindowsContrastTest, EveryTextReadsAtFourAndAHalfToOne)
{
    startTurnWith({6, 1, 6, 3, 6});
    clickDie(2);
    settle();
    EXPECT_GT(expectReadable(*coachWindow), 20u);
    chooseNewGame();

    QTemporaryDir blocked;
    const QString blocker = blocked.filePath(QStringLiteral("games"));
    putFileInTheWay(blocker);
    coach::GameRecorder failing(desk->game(), blocker);
    coachWindow->followRecorder(failing);
    playScriptedGame();
    ASSERT_TRUE(coachWindow->findChild<QLabel*>(QStringLiteral("RecordTrouble"))->isVisible());
    EXPECT_GT(expectReadable(*coachWindow), 10u);

    coachWindow->findChild<QPushButton*>(QStringLiteral("ReviewButton"))->click();
    coach_view::ReviewWindow* review = coachWindow->reviewWindow();
    ASSERT_NE(review, nullptr);
    std::set<coach::DecisionClass> classes;
    for (int index = 0; index < static_cast<int>(review->review().decisions.size()); ++index) {
        review->step(index);
        classes.insert(review->review().decisions[static_cast<std::size_t>(index)].decisionClass());
        expectReadable(*review);
    }
    EXPECT_GE(classes.size(), 2u) << "the tint of more than one class is seen";

    review->step(0);
    review->findChild<QPushButton*>(QStringLiteral("RetryButton"))->click();
    coach_view::RetryWindow* retry = review->retryWindow();
    ASSERT_NE(retry, nullptr);
    EXPECT_GT(expectReadable(*retry), 10u);
    RetryControls(*retry->panel()).take(review->review().decisions.front().action, RetryControls::By::Clicks);
    ASSERT_TRUE(retry->panel()->grade());
    EXPECT_GT(expectReadable(*retry), 10u);
    retry->close();
    coach_view::ExplanationSource waiting;
    coach_view::ReviewWindow waitingReview(review->review(), {}, *sharedWholeGameTable(), desk->dieFaceSheet(), waiting);
    waitingReview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&waitingReview));
    expectReadable(waitingReview);
    waitingReview.close();

    QFile damaged(QDir(recordsDirectory()).filePath(QStringLiteral("damaged.json")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a record");
    damaged.close();
    chooseNewGame();
    startTurnWith({6, 6, 6, 6, 6});
    clickLabel(game::VelmoSection, 9);
    pressShoot();
    coachWindow->openHistory();
    coach_view::HistoryWindow* history = coachWindow->historyWindow();
    ASSERT_NE(history, nullptr);
    waitForHistory(*history);
    ASSERT_TRUE(history->findChild<QLabel*>(QStringLiteral("Problems"))->isVisible());
    EXPECT_GT(expectReadable(*history), 5u);

    history->openDrill();
    coach_view::DrillWindow* drill = history->drill();
    ASSERT_NE(drill, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([drill] { return drill->session() || drill->finished(); }, 20000));
    ASSERT_GE(drill->current(), 0) << "the scripted game's mistakes make cards";
    EXPECT_GT(expectReadable(*drill), 10u);
    const coach::Decision& card = drill->session()->cards()[static_cast<std::size_t>(drill->current())].exercise.decision;
    RetryControls(*drill->panel()).take(card.action, RetryControls::By::Clicks);
    EXPECT_GT(expectReadable(*drill), 10u);
}

// The tint of the decision's class behind its cost in the review reads
// with the rows' lettering, for every class.
TEST(ClassTints, ReadWithTheCoachsLettering)
{
    for (const coach::ClassBand& band : coach::ClassBands)
        EXPECT_GE(contrastRatio(palette::CoachInkColor, coach_view::classTint(band.decisionClass)), 4.5) << band.name;
}

} // namespace
