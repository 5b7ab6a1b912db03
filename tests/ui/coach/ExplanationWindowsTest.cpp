// The exact explanations where the player reviews and practises, through
// the real windows: the review's panel at each decision it steps to, a
// retry and a drill once answered, what a screen reader reads and hears,
// and the wait while the breakdown is worked out.
#include "ui/coach/CoachTexts.h"
#include "ui/coach/DrillWindow.h"
#include "ui/coach/ExplanationSource.h"
#include "ui/coach/RetryWindow.h"
#include "ui/coach/ReviewWindow.h"

#include "RecordedGames.h"
#include "RetryControls.h"
#include "ScreenReaderHears.h"
#include "support/OffscreenScreen.h"

#include <QPushButton>
#include <QSignalSpy>

#include <cmath>

namespace {

using By = RetryControls::By;
using coach_view::valueText;

const QString Working = QStringLiteral("Working out the explanation...");

// The engine's explanation of the action at the position, from the tables
// the process shares.
coach::Explanation engineExplanation(const strategy::Position& position, const strategy::Action& action)
{
    std::optional<coach::Explanation> explanation =
        coach::Explainer(wholeGameTable(), wholeGameBreakdown()).explain(position, action);
    EXPECT_TRUE(explanation);
    return explanation.value_or(coach::Explanation{});
}

QString chanceText(double chance)
{
    return QString::number(chance * 100, 'f', 1) + u'%';
}

// A row of the explanation's table as shown: its caption and the figures
// of the choice made and of the one it is set beside.
struct ShownRow
{
    QString caption;
    QString chosen;
    QString against;
};

QWidget* explanationIn(const QWidget& window)
{
    return window.findChild<QWidget*>(QStringLiteral("Explanation"));
}

QString sentenceIn(const QWidget& window)
{
    return explanationIn(window)->findChild<QLabel*>(QStringLiteral("ExplanationSentence"))->text();
}

bool tableShownIn(const QWidget& window)
{
    return explanationIn(window)->findChild<QWidget*>(QStringLiteral("ExplanationTable"))->isVisible();
}

// The rows shown, top to bottom.
std::vector<ShownRow> shownRows(const QWidget& window)
{
    std::vector<ShownRow> rows;
    const QWidget* table = explanationIn(window)->findChild<QWidget*>(QStringLiteral("ExplanationTable"));
    for (const QWidget* row : table->findChildren<coach_view::RowWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!row->isVisible())
            continue;
        const auto text = [row](const char* part) { return row->findChild<QLabel*>(QLatin1String(part))->text(); };
        rows.push_back({text("Caption"), text("Chosen"), text("Against")});
    }
    return rows;
}

// The window shows the engine's explanation: its sentence, and a table of
// the choice made beside what the sentence weighs it against (the best, or
// the next best when it is the best), headed as the window heads the
// choice made: the score so far, the open boxes that differ most with the
// engine's figures, the other open boxes together, the bonus and each band's
// chance. Each column adds up, to the rounding of its figures, to its
// choice's expected final total.
void expectShows(const QWidget& window, const coach::Explanation& explanation, const QString& chosenHeading)
{
    EXPECT_EQ(sentenceIn(window), explanation.chosen.sentence);
    ASSERT_TRUE(tableShownIn(window));
    const strategy::Position& position = explanation.position;
    const strategy::Breakdown& chosen = explanation.chosen.breakdown;
    const coach::ExplainedChoice* against = explanation.weighedAgainst();
    const strategy::Breakdown other = against ? against->breakdown : strategy::Breakdown{};
    const auto otherText = [&](const QString& text) { return against ? text : QString(); };

    const std::vector<ShownRow> rows = shownRows(window);
    ASSERT_GE(rows.size(), 2u);
    const QString againstHeading = !against ? QString()
                                 : explanation.chosenIsBest() ? QStringLiteral("Next best")
                                                              : QStringLiteral("Best");
    EXPECT_EQ(rows[0].chosen, chosenHeading);
    EXPECT_EQ(rows[0].against, againstHeading);
    const QString soFar = valueText(position.numberTotal + position.velmoTotal);
    EXPECT_EQ(rows[1].caption, QStringLiteral("Score so far"));
    EXPECT_EQ(rows[1].chosen, soFar);
    EXPECT_EQ(rows[1].against, otherText(soFar));

    std::vector<int> open;
    for (int box = 0; box < strategy::BoxCount; ++box)
        if (!strategy::isFixed(position.fixed, box))
            open.push_back(box);
    std::vector<int> shown;
    std::size_t next = 2;
    for (; next < rows.size() && game::boxNamed(rows[next].caption.toStdString()); ++next) {
        const int box = *game::boxNamed(rows[next].caption.toStdString());
        shown.push_back(box);
        EXPECT_FALSE(strategy::isFixed(position.fixed, box)) << rows[next].caption.toStdString() << " is fixed";
        EXPECT_EQ(rows[next].chosen, valueText(chosen.boxes[box])) << rows[next].caption.toStdString();
        EXPECT_EQ(rows[next].against, otherText(valueText(other.boxes[box]))) << rows[next].caption.toStdString();
    }
    EXPECT_EQ(shown.size(), std::min<std::size_t>(3, open.size()));
    double restChosen = 0;
    double restOther = 0;
    double leastShown = INFINITY;
    double mostLeft = 0;
    for (const int box : open) {
        const double difference = std::abs(chosen.boxes[box] - other.boxes[box]);
        if (std::ranges::find(shown, box) != shown.end()) {
            leastShown = std::min(leastShown, difference);
            continue;
        }
        mostLeft = std::max(mostLeft, difference);
        restChosen += chosen.boxes[box];
        restOther += other.boxes[box];
    }
    if (against) {
        EXPECT_GE(leastShown, mostLeft) << "a box that differs more is left out";
    }
    if (open.size() > shown.size()) {
        ASSERT_LT(next, rows.size());
        EXPECT_EQ(rows[next].caption, QStringLiteral("Other open boxes"));
        EXPECT_EQ(rows[next].chosen, valueText(restChosen));
        EXPECT_EQ(rows[next].against, otherText(valueText(restOther)));
        ++next;
    }
    ASSERT_EQ(rows.size(), next + 1 + rules::BonusBandCount);
    EXPECT_EQ(rows[next].caption, QStringLiteral("Bonus"));
    EXPECT_EQ(rows[next].chosen, valueText(chosen.bonus()));
    EXPECT_EQ(rows[next].against, otherText(valueText(other.bonus())));
    for (int band = 0; band < rules::BonusBandCount; ++band) {
        const ShownRow& row = rows[next + 1 + static_cast<std::size_t>(band)];
        EXPECT_EQ(row.caption, QStringLiteral("Chance of ") + coach::bandName(band));
        EXPECT_EQ(row.chosen, chanceText(chosen.bandChances[band]));
        EXPECT_EQ(row.against, otherText(chanceText(other.bandChances[band])));
    }

    // The figures as shown add up to what the two choices expect.
    const auto columnSum = [&](QString ShownRow::*column) {
        double sum = 0;
        for (std::size_t row = 1; row <= next; ++row)
            sum += (rows[row].*column).toDouble();
        return sum;
    };
    const double rounding = 0.005 * static_cast<double>(next);
    EXPECT_NEAR(columnSum(&ShownRow::chosen), explanation.chosen.choice.expectedTotal, 0.01 + rounding);
    if (against) {
        EXPECT_NEAR(columnSum(&ShownRow::against), against->choice.expectedTotal, 0.01 + rounding);
    }
}

// The text of each label of the explanation lies whole in its label: a
// line in its width, lines that wrap in their height; and the explanation
// lies whole in the window's width.
void expectWhole(const QWidget& window)
{
    const QWidget* explanation = explanationIn(window);
    const QRect inWindow(explanation->mapTo(&window, QPoint(0, 0)), explanation->size());
    EXPECT_LE(inWindow.right(), window.width()) << "the explanation reaches past the window";
    for (const QLabel* label : explanation->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QString text = label->text();
        if (label->wordWrap())
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << text.toStdString();
        else
            EXPECT_LE(label->fontMetrics().horizontalAdvance(text), label->contentsRect().width()) << text.toStdString();
    }
}

// The review of the scripted game, opened from the coach's window.
class ExplainedReviewTest : public RecordedGameTest
{
public:
    void SetUp() override
    {
        RecordedGameTest::SetUp();
        review = reviewScriptedGame();
        ASSERT_NE(review, nullptr);
    }

    const coach::Decision& decisionInView() const
    {
        return review->review().decisions[static_cast<std::size_t>(review->current())];
    }
    coach::Explanation engineExplanationInView() const
    {
        return engineExplanation(decisionInView().position, decisionInView().action);
    }
    QWidget* panel() const { return review->findChild<QWidget*>(QStringLiteral("Position")); }
    QString panelReading() const
    {
        return QAccessible::queryAccessibleInterface(panel())->text(QAccessible::Description);
    }

    // Opens the retry of the decision from the review, as the player does.
    coach_view::RetryPanel* retry(int index)
    {
        review->step(index);
        QTest::mouseClick(review->findChild<QPushButton*>(QStringLiteral("RetryButton")), Qt::LeftButton);
        coach_view::RetryWindow* window = review->retryWindow();
        if (!window)
            return nullptr;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window->panel();
    }

    coach_view::ReviewWindow* review{};
    AnnouncementsHeard announcements;
};

// Right and Left, N and P step the panel from decision to decision, and at
// each it shows the engine's explanation of the choice made there, which
// the panel's reading ends with.
TEST_F(ExplainedReviewTest, ExplainsTheDecisionInViewAsTheEngineDoes)
{
    panel()->setFocus();
    int best = 0;
    int notBest = 0;
    const auto expectExplained = [&](const char* after) {
        SCOPED_TRACE(testing::Message() << after << ", decision " << review->current());
        const coach::Explanation explanation = engineExplanationInView();
        expectShows(*review, explanation, QStringLiteral("Chosen"));
        EXPECT_TRUE(panelReading().contains(QStringLiteral(". Why: ") + explanation.chosen.sentence))
            << panelReading().toStdString();
        ++(explanation.chosenIsBest() ? best : notBest);
    };
    expectExplained("opening");
    const int decisions = static_cast<int>(review->review().decisions.size());
    for (int step = 1; step < decisions; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        expectExplained("Right");
    }
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_P, Qt::Key_P, Qt::Key_N}) {
        const int before = review->current();
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_NE(review->current(), before);
        expectExplained("Left, P or N");
    }
    EXPECT_GT(best, 0) << "the scripted game never makes the best choice";
    EXPECT_GT(notBest, 0);
}

// The panel is read whole again at each step while it has the focus, the
// explanation with it, each box by the name it means where the sheet's
// own text misspells it.
TEST_F(ExplainedReviewTest, ReadsTheExplanationWithThePanelTheBoxesByTheirMeaning)
{
    panel()->setFocus();
    int misspeltShown = 0;
    for (int index = 1; index < static_cast<int>(review->review().decisions.size()); ++index) {
        SCOPED_TRACE(index);
        ScreenReaderHears screenReader;
        QTest::keyClick(panel(), Qt::Key_Right);
        ASSERT_EQ(review->current(), index);
        EXPECT_TRUE(screenReader.heardRetold(panel()));
        const QString reading = panelReading();
        EXPECT_FALSE(reading.contains(QStringLiteral("Tow Pair"))) << reading.toStdString();
        const coach::Explanation explanation = engineExplanationInView();
        const strategy::Breakdown& chosen = explanation.chosen.breakdown;
        for (const ShownRow& row : shownRows(*review)) {
            if (row.caption != QStringLiteral("Tow Pair Same Color"))
                continue;
            ++misspeltShown;
            EXPECT_TRUE(reading.contains(QStringLiteral("Two Pair Same Color: %1 chosen, ")
                                             .arg(valueText(chosen.boxes[*game::boxNamed("Tow Pair Same Color")]))))
                << reading.toStdString();
        }
        EXPECT_TRUE(reading.contains(QStringLiteral("Score so far: %1 chosen").arg(valueText(
            explanation.position.numberTotal + explanation.position.velmoTotal))))
            << reading.toStdString();
        const coach::ExplainedChoice* against = explanation.weighedAgainst();
        ASSERT_NE(against, nullptr);
        EXPECT_TRUE(reading.endsWith(QStringLiteral("Chance of 79-: %1 chosen, %2 %3.")
                                         .arg(chanceText(chosen.bandChances[2]), chanceText(against->breakdown.bandChances[2]),
                                              explanation.chosenIsBest() ? QStringLiteral("next best")
                                                                         : QStringLiteral("best"))))
            << reading.toStdString();
    }
    EXPECT_GT(misspeltShown, 0) << "the scripted game never shows the misspelt box";
}

// At the review's size and at 800 pixels wide, every text of the
// explanation lies whole in the panel, at every decision.
TEST_F(ExplainedReviewTest, FitsThePanelAtItsSizeAndAt800PixelsWide)
{
    const OffscreenScreen screen({1280, 1024});
    for (const int width : {review->width(), 800}) {
        review->resize(width, review->height());
        QTest::qWait(50);
        ASSERT_EQ(review->width(), width);
        for (int index = 0; index < static_cast<int>(review->review().decisions.size()); ++index) {
            SCOPED_TRACE(testing::Message() << width << " wide, decision " << index);
            review->step(index);
            QCoreApplication::processEvents();
            expectWhole(*review);
        }
    }
}

// A review whose source has no breakdown yet says where the explanation
// goes that it is being worked out, and reads so; it steps as ever
// meanwhile. Once the breakdown comes, the decision in view is explained,
// in the room kept for it, and a screen reader reads the panel anew.
TEST_F(ExplainedReviewTest, SaysThatItWorksTheExplanationOutUntilItComes)
{
    coach_view::ExplanationSource source;
    coach_view::ReviewWindow waiting(*coachWindow->coach().review(), {}, *sharedWholeGameTable(),
                                     desk->dieFaceSheet(), source);
    waiting.show();
    waiting.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&waiting));
    QWidget* position = waiting.findChild<QWidget*>(QStringLiteral("Position"));
    position->setFocus();
    EXPECT_EQ(sentenceIn(waiting), Working);
    EXPECT_FALSE(tableShownIn(waiting));
    QTest::keyClick(position, Qt::Key_Right);
    QTest::keyClick(position, Qt::Key_Right);
    EXPECT_EQ(waiting.current(), 2) << "the window steps while it waits";
    EXPECT_EQ(sentenceIn(waiting), Working);
    const QString reading = QAccessible::queryAccessibleInterface(position)->text(QAccessible::Description);
    EXPECT_TRUE(reading.endsWith(QStringLiteral(". Why: ") + Working + u'.')) << reading.toStdString();
    const QSize size = waiting.findChild<QWidget*>(QStringLiteral("Page"))->size();
    const QRect panelAt = position->geometry();

    ScreenReaderHears screenReader;
    source.setTables(sharedWholeGameTable(), sharedWholeGameBreakdown());
    const coach::Decision& decision = waiting.review().decisions[2];
    expectShows(waiting, engineExplanation(decision.position, decision.action), QStringLiteral("Chosen"));
    EXPECT_TRUE(screenReader.heardRetold(position));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(position)->text(QAccessible::Description).contains(
        QStringLiteral(". Why: ") + engineExplanation(decision.position, decision.action).chosen.sentence));
    QCoreApplication::processEvents();
    EXPECT_EQ(waiting.findChild<QWidget*>(QStringLiteral("Page"))->size(), size);
    EXPECT_EQ(position->geometry(), panelAt) << "the panel keeps its place and size";
}

// A source that is breaking the table down when it goes, as when the
// program closes, stops and tells no window.
TEST(ExplanationSource, StopsWhenItGoesWhileItBreaksTheTableDown)
{
    auto source = std::make_unique<coach_view::ExplanationSource>();
    QSignalSpy ready(source.get(), &coach_view::ExplanationSource::ready);
    source->setTable(sharedWholeGameTable());
    source->want();
    EXPECT_FALSE(source->isReady()) << "the breakdown is worked out in the background";
    QCoreApplication::processEvents();
    source.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(ready.count(), 0);
}

// A retry answered with the game's own choice, by keys, shows the engine's
// explanation of it beside the best, and a screen reader hears it after
// the grade and reads it with the answer; the best choice answered is set
// beside the next best.
TEST_F(ExplainedReviewTest, ExplainsARetrysAnswerAfterTheGrade)
{
    const std::vector<coach::Decision>& decisions = review->review().decisions;
    const auto mistake = std::ranges::find_if(decisions, [](const coach::Decision& decision) {
        return decision.decisionClass() >= coach::DecisionClass::Mistake;
    });
    ASSERT_NE(mistake, decisions.end());
    const coach::Decision& decision = *mistake;
    coach_view::RetryPanel* panel = retry(static_cast<int>(mistake - decisions.begin()));
    ASSERT_NE(panel, nullptr);
    announcements.said.clear();
    RetryControls(*panel).take(decision.action, By::Keys);
    const coach::Explanation explanation = engineExplanation(decision.position, decision.action);
    ASSERT_FALSE(explanation.chosenIsBest());
    expectShows(*panel, explanation, QStringLiteral("Yours"));
    ASSERT_GE(announcements.said.size(), 2);
    EXPECT_TRUE(announcements.said[announcements.said.size() - 2].startsWith(QStringLiteral("Mistake, ")))
        << announcements.said.join(u'|').toStdString();
    const QString told = announcements.said.last();
    EXPECT_TRUE(told.startsWith(explanation.chosen.sentence + QStringLiteral(" Score so far: "))) << told.toStdString();
    QWidget* answer = panel->findChild<QWidget*>(QStringLiteral("Answer"));
    const QString reading = QAccessible::queryAccessibleInterface(answer)->text(QAccessible::Description);
    EXPECT_TRUE(reading.contains(QStringLiteral(". Why: ") + told + QStringLiteral(". Top five: "))) << reading.toStdString();

    panel = retry(static_cast<int>(mistake - decisions.begin()));
    ASSERT_NE(panel, nullptr);
    RetryControls(*panel).take(decision.best.action, By::Clicks);
    const coach::Explanation best = engineExplanation(decision.position, decision.best.action);
    ASSERT_TRUE(best.nextBest);
    expectShows(*panel, best, QStringLiteral("Yours"));
    expectWhole(*panel);
}

// A retry whose source has no breakdown yet says after the grade that the
// explanation is being worked out, and says the explanation once it comes.
TEST_F(ExplainedReviewTest, ARetryWaitingForTheBreakdownSaysTheExplanationWhenItComes)
{
    const coach::Decision& decision = review->review().decisions.front();
    coach_view::ExplanationSource source;
    const coach::Valuation valuation(*sharedWholeGameTable());
    coach_view::RetryWindow window(coach::exerciseOf(review->review().decisions, 0), valuation, desk->dieFaceSheet(),
                                   source);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    announcements.said.clear();
    RetryControls(*window.panel()).take(decision.action, By::Clicks);
    EXPECT_EQ(sentenceIn(window), Working);
    EXPECT_EQ(announcements.said.last(), Working);

    source.setTables(sharedWholeGameTable(), sharedWholeGameBreakdown());
    const coach::Explanation explanation = engineExplanation(decision.position, decision.action);
    expectShows(window, explanation, QStringLiteral("Yours"));
    EXPECT_TRUE(announcements.said.last().startsWith(explanation.chosen.sentence)) << announcements.said.join(u'|').toStdString();
}

// A drill's answer is explained as a retry's, after its grade and its
// verdict are said.
TEST_F(ExplainedReviewTest, ExplainsADrillsAnswerAfterItsVerdict)
{
    coachWindow->findChild<QPushButton*>(QStringLiteral("HistoryButton"))->click();
    coach_view::HistoryWindow* history = coachWindow->historyWindow();
    ASSERT_NE(history, nullptr);
    QTest::mouseClick(history->findChild<QPushButton*>(QStringLiteral("PractiseMistakes")), Qt::LeftButton);
    coach_view::DrillWindow* drill = history->drill();
    ASSERT_NE(drill, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([drill] { return drill->session() || drill->finished(); }, 20000));
    ASSERT_TRUE(drill->session());
    for (const bool best : {false, true}) {
        SCOPED_TRACE(best ? "the best choice" : "the game's own");
        const coach::Decision& decision =
            drill->session()->cards()[static_cast<std::size_t>(drill->current())].exercise.decision;
        const strategy::Action& action = best ? decision.best.action : decision.action;
        announcements.said.clear();
        RetryControls(*drill->panel()).take(action, By::Keys);
        const coach::Explanation explanation = engineExplanation(decision.position, action);
        expectShows(*drill, explanation, QStringLiteral("Yours"));
        expectWhole(*drill);
        // After the dice marked by keys: the grade, the verdict, the explanation.
        const QStringList& said = announcements.said;
        ASSERT_GE(said.size(), 3);
        const QString told = said.join(u'|');
        EXPECT_EQ(said[said.size() - 3], coach_view::spokenText(said[said.size() - 3])) << told.toStdString();
        EXPECT_TRUE(said[said.size() - 3].contains(QStringLiteral(", cost "))) << told.toStdString();
        EXPECT_TRUE(said[said.size() - 2].startsWith(best ? QStringLiteral("Right: ") : QStringLiteral("Not right: ")))
            << told.toStdString();
        EXPECT_TRUE(said.last().startsWith(explanation.chosen.sentence + u' ')) << told.toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
}

} // namespace
