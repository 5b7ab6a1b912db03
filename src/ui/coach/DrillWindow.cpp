/*
 * Leads the player through a drill session in one window: a wait, then card after card, then a
 * result, or a message when there is nothing to pose. A worker thread opens the session and queues
 * it to the window's thread, where deal() or cannotDeal() takes it; the panel's answered signal
 * leads to takeAnswer(), and next() moves on. m_session is empty while a session is being dealt.
 * m_finished must be set before showMessage(), which reads it to decide whether Close is offered.
 */
#include "ui/coach/DrillWindow.h"

#include "ui/Palette.h"
#include "ui/coach/CoachPage.h"
#include "ui/coach/CoachTexts.h"
#include "ui/coach/RetryPanel.h"
#include "ui/platform/Announce.h"
#include "ui/platform/Appearing.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace coach_view {

namespace {

constexpr int TextPixels = 16;

} // namespace

DrillWindow::DrillWindow(QString recordsDirectory, QString deckFile, const strategy::StateTable& table,
                         QImage faceSheet, coach::DeckCache* cache, QDate day, ExplanationSource& explanations,
                         QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_recordsDirectory{std::move(recordsDirectory)}
    , m_deckFile{std::move(deckFile)}
    , m_table{table}
    , m_cache{cache}
    , m_valuation{table}
    , m_day{day}
{
    // Dealt meanwhile the window is made; its result waits for the event loop.
    startDealing();

    QVBoxLayout* const layout =
        makeCoachPage(*this, QStringLiteral("Drills"), QStringLiteral("Practise my mistakes"), 6);
    m_heading = headingLabel(this, QStringLiteral("DrillHeading"));
    m_problems = textLabel(this, QStringLiteral("Problems"), palette::HelpHeadingColor);
    m_problems->hide();
    m_message = textLabel(this, QStringLiteral("Message"));
    m_panel = new RetryPanel(m_valuation, std::move(faceSheet), explanations, this);
    keepRoomWhenHidden(*m_panel);
    m_panel->hide();
    layout->addWidget(m_heading);
    layout->addWidget(m_problems);
    layout->addWidget(m_message);
    layout->addWidget(m_panel);
    addFoot(*layout);
    layout->addStretch(1);

    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    connect(m_panel, &RetryPanel::answered, this, &DrillWindow::takeAnswer);
    connect(m_next, &QPushButton::clicked, this, &DrillWindow::next);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    // The heading, message, panel, verdict and both buttons must exist by now, since showMessage()
    // touches them.
    showGathering();
    platform::tellScreenReadersWhatAppears(*this);
}

// The worker thread is joined while the paths it reads still exist. A result it has queued by then
// is discarded with the QObject, so it cannot run on a destroyed window.
DrillWindow::~DrillWindow() = default;

// Under the card: the verdict of the drill, what keeps the deck from being
// written, and the buttons.
void DrillWindow::addFoot(QVBoxLayout& layout)
{
    m_verdict = textLabel(this, QStringLiteral("Verdict"));
    // Two lines, so that the window keeps its size when a verdict shows.
    m_verdict->setMinimumHeight(2 * m_verdict->fontMetrics().lineSpacing());
    m_verdict->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    keepRoomWhenHidden(*m_verdict);
    m_verdict->hide();
    m_deckTrouble = textLabel(this, QStringLiteral("DeckTrouble"), palette::HelpHeadingColor);
    m_deckTrouble->hide();
    layout.addWidget(m_verdict);
    layout.addWidget(m_deckTrouble);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_next = pageButton(this, QStringLiteral("NextCard"), QStringLiteral("Next card"), TextPixels);
    keepRoomWhenHidden(*m_next);
    m_next->hide();
    m_close = pageButton(this, QStringLiteral("Close"), QStringLiteral("Close"), TextPixels);
    m_close->hide();
    buttons->addWidget(m_next);
    buttons->addWidget(m_close);
    layout.addLayout(buttons);
}

void DrillWindow::startSession()
{
    // Comes first because it raises m_dealings, so a result already queued by the thread before no
    // longer counts. m_finished is lowered before showGathering(), or Close would show during the
    // wait.
    startDealing();
    m_current = -1;
    m_finished = false;
    // Cleared as well as hidden, because takeAnswer() compares with this text: left in place, the
    // same trouble in the new session would not be announced.
    m_deckTrouble->clear();
    m_deckTrouble->hide();
    showProblems({});
    showGathering();
}

void DrillWindow::startDealing()
{
    // The session before goes with the thread, which frees its deck away
    // from the window's; a result of a thread before is dropped.
    const int dealing = ++m_dealings;
    // The members the thread reads are const, and m_dealings is compared only in the queued calls,
    // on the window's thread, so neither needs a lock. If a second dealing starts before the first
    // one's result is taken, m_dealings is 2 and the result carrying 1 is ignored.
    m_dealing = std::jthread([this, dealing, before = std::move(m_session)]() mutable {
        before.reset();
        try {
            auto session = std::make_shared<coach::DrillSession>(
                coach::DrillSession::open(m_recordsDirectory, m_deckFile, m_table, m_day, m_cache));
            QMetaObject::invokeMethod(
                this, [this, dealing, session] { if (dealing == m_dealings) deal(session); }, Qt::QueuedConnection);
        } catch (const coach::RecordError& error) {
            // The failure travels as its message, since an exception cannot cross to the window's
            // thread and would end the program if it left this one.
            QMetaObject::invokeMethod(
                this, [this, dealing, message = error.message()] { if (dealing == m_dealings) cannotDeal(message); },
                Qt::QueuedConnection);
        }
    });
}

void DrillWindow::showGathering()
{
    m_heading->setText(QStringLiteral("Drills from your mistakes"));
    showMessage(QStringLiteral("Gathering the costly decisions of your recorded games..."));
}

void DrillWindow::deal(std::shared_ptr<coach::DrillSession> session)
{
    // Stored first, since the problems, the cards and nothingDueText() are read from it. A session
    // without cards counts as finished at once; dealt() goes out when the first card or the
    // message is already in view.
    m_session = std::move(session);
    showProblems(m_session->problems());
    if (m_session->cards().empty()) {
        m_finished = true;
        showMessage(nothingDueText());
    } else {
        showCard(0);
    }
    emit dealt();
}

void DrillWindow::cannotDeal(const QString& message)
{
    // m_session stays empty here, so session() gives null although the window is finished.
    m_finished = true;
    showProblems({message});
    showMessage(QStringLiteral("The recorded games cannot be listed, so there is nothing to drill."));
    emit dealt();
}

void DrillWindow::showProblems(const QStringList& problems)
{
    m_problems->setText(firstProblems(problems).join(u'\n'));
    m_problems->setVisible(!problems.isEmpty());
}

// A text in place of a card, said to a screen reader; Close takes the focus.
void DrillWindow::showMessage(const QString& text)
{
    m_message->setText(text);
    m_message->show();
    m_panel->hide();
    m_verdict->hide();
    m_next->hide();
    m_close->setVisible(m_finished);
    if (m_finished)
        m_close->setFocus();
    setAccessibleDescription(text);
    platform::announce(this, text);
}

QString DrillWindow::nothingDueText() const
{
    // Tells an empty deck from one with no card due. A missing next day leaves the date blank.
    if (m_session->deckSize() == 0)
        return QStringLiteral("No decision of your recorded games cost 2 points or more: there is nothing to drill yet.");
    const std::optional<QDate> next = m_session->nextDueDay();
    return QStringLiteral("No card is due today. The deck holds %1 %2; the next is due on %3.")
        .arg(m_session->deckSize())
        .arg(m_session->deckSize() == 1 ? QStringLiteral("card") : QStringLiteral("cards"))
        .arg(next ? QLocale().toString(*next, QLocale::LongFormat) : QString());
}

void DrillWindow::showCard(std::size_t index)
{
    // The index counts from 0 and the heading from 1, so index 0 of 20 cards reads "Card 1 of 20".
    m_current = static_cast<int>(index);
    m_heading->setText(QStringLiteral("Card %1 of %2").arg(index + 1).arg(m_session->cards().size()));
    m_message->hide();
    m_verdict->hide();
    m_next->hide();
    m_close->hide();
    m_panel->show();
    m_panel->pose(m_session->cards()[index].exercise);
}

void DrillWindow::takeAnswer()
{
    // Needs a card in view and a grade in the panel, as both are used unchecked. The answer is
    // given before result() and unsaved() are asked, so that both take it into account.
    const bool right = m_session->answer(static_cast<std::size_t>(m_current), m_panel->grade()->cost());
    const coach::SessionResult sofar = m_session->result();
    const bool last = m_current + 1 == static_cast<int>(m_session->cards().size());
    m_verdict->setText(QStringLiteral("%1 %2 of %3 right so far.")
                           .arg(right ? QStringLiteral("Right: no mistake this time; the card waits longer.")
                                      : QStringLiteral("Not right: the card comes back tomorrow."))
                           .arg(sofar.right)
                           .arg(sofar.answered));
    m_verdict->show();
    const std::optional<QString>& unsaved = m_session->unsaved();
    const QString trouble = unsaved ? QStringLiteral("The deck cannot be written: %1. The answers of this session are "
                                                     "kept and written with the next one that can be.")
                                          .arg(*unsaved)
                                    : QString();
    // Compared before the label is overwritten, so that a trouble that stays the same over several
    // answers is announced once.
    if (trouble != m_deckTrouble->text() && unsaved)
        platform::announce(this, trouble);
    m_deckTrouble->setText(trouble);
    m_deckTrouble->setVisible(unsaved.has_value());
    m_next->setText(last ? QStringLiteral("See the result") : QStringLiteral("Next card"));
    m_next->show();
    platform::announce(this, m_verdict->text());
}

void DrillWindow::next()
{
    // Does nothing while a session is being dealt or the card is unanswered. Past the last card
    // the result follows: with 5 cards, index 4 leads to 5, which is no card.
    if (!m_session || !m_panel->grade())
        return;
    const std::size_t following = static_cast<std::size_t>(m_current) + 1;
    if (following < m_session->cards().size())
        showCard(following);
    else
        showResult();
}

void DrillWindow::showResult()
{
    m_finished = true;
    const coach::SessionResult result = m_session->result();
    m_heading->setText(QStringLiteral("The session's result"));
    showMessage(QStringLiteral("%1 of %2 right. Their cost against the best choices: %3. %4.")
                    .arg(result.right)
                    .arg(result.answered)
                    .arg(valueText(result.cost), coach::classCountsText(result.classCounts)));
}

// Enter once the card is answered goes on, wherever the focus is.
void DrillWindow::keyPressEvent(QKeyEvent* event)
{
    // The window receives a key when the focused child does not accept it. Next is visible only
    // between an answer and the following card or message, so its visibility stands for
    // "answered".
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_next->isVisible()) {
        next();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace coach_view
