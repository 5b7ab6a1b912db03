// A session of drills from the History window, through its real controls:
// the cards dealt, answers right and wrong, the result, and a deck that
// cannot be written.
#include "ui/coach/CoachPage.h"
#include "ui/coach/CoachTexts.h"
#include "ui/coach/DrillWindow.h"
#include "ui/coach/HistoryWindow.h"

#include "RecordedGames.h"
#include "RetryControls.h"
#include "ScreenReaderHears.h"

#include "core/coach/DrillStore.h"
#include "core/coach/Review.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QPushButton>

namespace {

using coach_view::DrillWindow;
using By = RetryControls::By;

// The scripted game recorded, its history opened from the coach's window,
// and the announcements heard.
class DrillWindowTest : public RecordedGameTest
{
public:
    void SetUp() override
    {
        RecordedGameTest::SetUp();
        playScriptedGame();
        live = *coachWindow->coach().review();
        for (const coach::Decision& decision : live.decisions)
            if (decision.cost() >= coach::CardLeastCost)
                costly.push_back(decision);
        std::ranges::stable_sort(costly, std::ranges::greater{}, &coach::Decision::cost);
        ASSERT_GE(costly.size(), 3u);
        ASSERT_LE(costly.size(), coach::DrillSession::MostCards);
        coachWindow->findChild<QPushButton*>(QStringLiteral("HistoryButton"))->click();
        history = coachWindow->historyWindow();
        ASSERT_NE(history, nullptr);
    }

    QString deckFile() const { return coach::deckFileFor(recordsDirectory()); }

    // Opens a session as the player does, and waits until it is dealt.
    DrillWindow* practise()
    {
        QTest::mouseClick(history->findChild<QPushButton*>(QStringLiteral("PractiseMistakes")), Qt::LeftButton);
        DrillWindow* drill = history->drill();
        EXPECT_NE(drill, nullptr);
        if (!drill)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([drill] { return drill->session() || drill->finished(); }, 20000));
        drill->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(drill));
        return drill;
    }

    static QPushButton* button(const DrillWindow& drill, const char* name)
    {
        return drill.findChild<QPushButton*>(QLatin1String(name));
    }

    // The card in view, answered with the best choice or with the game's
    // own, through the controls.
    void answer(DrillWindow& drill, bool best, By by) const
    {
        const coach::Decision& decision = drill.session()->cards()[static_cast<std::size_t>(drill.current())].exercise.decision;
        RetryControls(*drill.panel()).take(best ? decision.best.action : decision.action, by);
        ASSERT_TRUE(drill.panel()->grade());
    }

    coach::Review live;
    std::vector<coach::Decision> costly;  // the game's decisions that cost 2 or more, costliest first
    coach_view::HistoryWindow* history{};
    AnnouncementsHeard announcements;
};

// The session deals every costly decision of the game, the costliest
// first; an answer right and one wrong are told and merged into the deck
// at once, Enter or "Next card" goes on, and the session ends with its
// result: how many were right, their cost together and their classes.
TEST_F(DrillWindowTest, DealsTheCostliestFirstAndEndsWithTheResult)
{
    auto* practiseButton = history->findChild<QPushButton*>(QStringLiteral("PractiseMistakes"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(practiseButton)->text(QAccessible::Name),
              QStringLiteral("Practise my mistakes"));
    DrillWindow* drill = practise();
    ASSERT_NE(drill, nullptr);
    ASSERT_TRUE(drill->session());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(drill)->text(QAccessible::Name), QStringLiteral("Practise my mistakes"));
    const std::vector<coach::DealtCard>& cards = drill->session()->cards();
    ASSERT_EQ(cards.size(), costly.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i].exercise.decision.position, costly[i].position) << i;
        EXPECT_NEAR(cards[i].card.cost, costly[i].cost(), 0.005) << i;
    }
    EXPECT_EQ(drill->current(), 0);
    EXPECT_EQ(labelText(*drill, QStringLiteral("DrillHeading")), QStringLiteral("Card 1 of %1").arg(cards.size()));
    EXPECT_EQ(QApplication::focusWidget(), drill->panel()->findChild<QWidget*>(QStringLiteral("Position")));

    announcements.said.clear();
    answer(*drill, true, By::Keys);
    EXPECT_TRUE(labelText(*drill, QStringLiteral("Verdict")).startsWith(QStringLiteral("Right: ")));
    EXPECT_TRUE(announcements.said.contains(labelText(*drill, QStringLiteral("Verdict")))) << announcements.said.join(u'|').toStdString();
    EXPECT_FALSE(drill->session()->unsaved());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(drill->current(), 1);
    EXPECT_FALSE(drill->panel()->grade()) << "the next card's answer is hidden";

    answer(*drill, false, By::Clicks);
    EXPECT_TRUE(labelText(*drill, QStringLiteral("Verdict")).startsWith(QStringLiteral("Not right: the card comes back tomorrow.")));
    double cost = drill->panel()->grade()->cost();
    EXPECT_NEAR(cost, costly[1].cost(), 1e-9);
    QTest::mouseClick(button(*drill, "NextCard"), Qt::LeftButton);
    while (drill->current() + 1 < static_cast<int>(cards.size())) {
        answer(*drill, true, By::Clicks);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    answer(*drill, true, By::Keys);
    EXPECT_EQ(button(*drill, "NextCard")->text(), QStringLiteral("See the result"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    ASSERT_TRUE(drill->finished());
    const QString result = labelText(*drill, QStringLiteral("Message"));
    const coach::ClassBand& wrong = coach::bandOf(costly[1].decisionClass());
    EXPECT_TRUE(result.startsWith(QStringLiteral("%1 of %2 right. Their cost against the best choices: %3. %1 exact, ")
                                      .arg(cards.size() - 1)
                                      .arg(cards.size())
                                      .arg(coach_view::valueText(cost))))
        << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("1 %1").arg(QLatin1String(wrong.name)))) << result.toStdString();
    EXPECT_TRUE(announcements.said.contains(result));
    EXPECT_EQ(QApplication::focusWidget(), button(*drill, "Close"));

    const coach::Deck deck = coach::loadDeck(deckFile()).deck;
    ASSERT_EQ(deck.cardCount(), cards.size());
    const QDate today = QDate::currentDate();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const coach::Card* stored = deck.find(cards[i].card.key);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->answers, 1) << i;
        EXPECT_EQ(stored->due, today.addDays(i == 1 ? 1 : 2)) << i;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(drill->isVisible()) << "Close closes the window";
}

// "Practise my mistakes" again deals a new session in the same window: the
// card answered waits for its day, and the next comes first.
TEST_F(DrillWindowTest, PractisingAgainDealsANewSession)
{
    DrillWindow* first = practise();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->session());
    const coach::CardKey answered = first->session()->cards()[0].card.key;
    const coach::CardKey following = first->session()->cards()[1].card.key;
    answer(*first, true, By::Keys);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_FALSE(first->isVisible());

    DrillWindow* again = practise();
    EXPECT_EQ(again, first);
    ASSERT_TRUE(again->session());
    EXPECT_EQ(again->current(), 0);
    EXPECT_FALSE(again->panel()->grade());
    EXPECT_EQ(again->session()->cards().front().card.key, following);
    EXPECT_EQ(again->session()->cards().size(), costly.size() - 1);
    for (const coach::DealtCard& dealt : again->session()->cards())
        EXPECT_NE(dealt.card.key, answered);
}

// With nothing due the window says when the next card is, and with no
// costly decision at all that there is nothing to drill; Close has the
// focus and Escape closes.
TEST_F(DrillWindowTest, SaysWhenNothingIsDue)
{
    const QDate today = QDate::currentDate();
    {
        coach::DrillSession session = coach::DrillSession::open(recordsDirectory(), deckFile(), *sharedWholeGameTable(), today);
        for (std::size_t card = 0; card < session.cards().size(); ++card)
            session.answer(card, 0.0);
    }
    DrillWindow drill(recordsDirectory(), deckFile(), *sharedWholeGameTable(), desk->dieFaceSheet(), nullptr, today);
    drill.show();
    ASSERT_TRUE(QTest::qWaitFor([&drill] { return drill.finished(); }, 20000));
    EXPECT_EQ(labelText(drill, QStringLiteral("Message")),
              QStringLiteral("No card is due today. The deck holds %1 cards; the next is due on %2.")
                  .arg(costly.size())
                  .arg(QLocale().toString(today.addDays(2), QLocale::LongFormat)));
    EXPECT_FALSE(drill.panel()->isVisible());

    const QString empty = recordsDir.filePath(QStringLiteral("empty"));
    DrillWindow none(empty, coach::deckFileFor(empty), *sharedWholeGameTable(), desk->dieFaceSheet(), nullptr, today);
    none.show();
    none.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&none] { return none.finished(); }, 20000));
    EXPECT_TRUE(labelText(none, QStringLiteral("Message")).startsWith(QStringLiteral("No decision of your recorded games")));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&none));
    EXPECT_EQ(QApplication::focusWidget(), button(none, "Close"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(none.isVisible());
}

// A folder where the deck should be: the window names it, deals the cards
// from the records all the same, says at the first answer that the deck
// cannot be written and that the answers are kept, and writes them all
// once it can.
TEST_F(DrillWindowTest, ADeckThatCannotBeWrittenKeepsTheAnswersAndSaysSo)
{
    ASSERT_TRUE(QDir().mkpath(deckFile()));
    DrillWindow* drill = practise();
    ASSERT_NE(drill, nullptr);
    ASSERT_TRUE(drill->session());
    EXPECT_TRUE(labelText(*drill, QStringLiteral("Problems"))
                    .startsWith(deckFile() + QStringLiteral(": cannot be read (it is a directory, not a file)")));
    announcements.said.clear();
    answer(*drill, true, By::Keys);
    const QLabel* trouble = drill->findChild<QLabel*>(QStringLiteral("DeckTrouble"));
    EXPECT_TRUE(trouble->isVisible());
    EXPECT_TRUE(trouble->text().startsWith(QStringLiteral("The deck cannot be written: %1: cannot be read (it is a "
                                                          "directory, not a file). The answers of this session are kept")
                                               .arg(deckFile())))
        << trouble->text().toStdString();
    EXPECT_TRUE(announcements.said.contains(trouble->text()));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QDir(deckFile()).removeRecursively());
    answer(*drill, false, By::Keys);
    EXPECT_FALSE(trouble->isVisible());
    const coach::Deck deck = coach::loadDeck(deckFile()).deck;
    const std::vector<coach::DealtCard>& cards = drill->session()->cards();
    EXPECT_EQ(deck.find(cards[0].card.key)->right, 1);
    EXPECT_EQ(deck.find(cards[1].card.key)->answers, 1);
    EXPECT_EQ(deck.find(cards[1].card.key)->right, 0);
}

// Over a window that overhangs the screen (the history at a large scale),
// the session's window still fits on the screen whole, scrolled if need be.
TEST_F(DrillWindowTest, FitsOnTheScreenOverAWindowThatOverhangsIt)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget overhanging;
    overhanging.setGeometry(available.left() + available.width() / 2, available.top() - 200, 2 * available.width(),
                            2 * available.height());
    DrillWindow drill(recordsDirectory(), deckFile(), *sharedWholeGameTable(), desk->dieFaceSheet());
    coach_view::fitOnScreen(drill, &overhanging);
    EXPECT_TRUE(available.contains(drill.geometry())) << "at " << drill.x() << "," << drill.y() << " sized "
                                                      << drill.width() << "x" << drill.height();
    ASSERT_TRUE(QTest::qWaitFor([&drill] { return drill.session() || drill.finished(); }, 20000));
}

} // namespace
