#include "ui/coach/CoachWindow.h"

#include "core/coach/GameRecorder.h"
#include "core/coach/PracticeSettings.h"
#include "core/coach/RecordStore.h"
#include "ui/Palette.h"
#include "ui/coach/BlunderWarning.h"
#include "ui/coach/CoachPage.h"
#include "ui/coach/CoachTexts.h"
#include "ui/coach/ExplanationSource.h"
#include "ui/coach/HistoryWindow.h"
#include "ui/coach/PracticeSwitches.h"
#include "ui/coach/ReviewWindow.h"
#include "ui/platform/Announce.h"
#include "ui/platform/Appearing.h"
#include "ui/platform/Look.h"
#include "ui/platform/Placement.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using coach_view::CoachRow;
using coach_view::headingLabel;
using coach_view::rollsLeftText;
using coach_view::valueText;

namespace {

// The captions of the advice take two lines beside a row of dice, and the
// rank of the choice marked now a third: "Marked / now / 12th of 31".
constexpr int AdviceCaptionWidth = 72;
constexpr int ListCaptionWidth = 20;
constexpr int ButtonFontPixels = 15;
// The review's sums have no picture beside their captions.
constexpr int SumCaptionWidth = 160;
constexpr std::size_t AdviceRowCount = 4;
// Enough for the foot and a few rows, on the smallest of screens.
constexpr int MinimumHeight = 200;
// A row for each box of the sheet, since at the first turn's last roll all of them may be listed.
constexpr std::size_t ListRowCount = game::SheetBoxCount;

// The rows at the top, in their order: the par and the score so far, then
// the costs, coloured as the sheet's totals.
struct TotalRow
{
    const char16_t* name;
    const char16_t* caption;
    QColor background;
};

// In the order of the enum Total, because showTotals picks the rows by its values.
constexpr TotalRow TotalRows[] = {
    {u"Par", u"Par", palette::GameTotalColor},
    {u"Score", u"Score so far", palette::TotalColor},
    {u"LastCost", u"Cost of the last choice", palette::BonusColor},
    {u"TotalCost", u"Total cost", palette::TotalColor},
};

} // namespace

CoachWindow::CoachWindow(const game::Game& game, QImage faceSheet, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
    , m_game{game}
    , m_faceSheet{std::move(faceSheet)}
    , m_coach{game}
    , m_recordsDirectory{coach::defaultRecordsDirectory()}
{
    QVBoxLayout* const layout = coach_view::makeCoachPage(*this, QStringLiteral("Coach"), QStringLiteral("Coach"), 0);
    // Room for a scroll bar beside the rows, which a screen too short for
    // the page shows; the window is never taller than the page.
    setFixedWidth(PageSize.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    setMinimumHeight(MinimumHeight);
    setMaximumHeight(PageSize.height());
    resize(width(), PageSize.height());

    for (const TotalRow& total : TotalRows) {
        const QString name = QString::fromUtf16(total.name);
        CoachRow& row = m_totalRows.emplace_back(this, 0);
        row.show(name, total.background, QString::fromUtf16(total.caption), QString());
        row.nameValue(name + QStringLiteral("Value"));
        layout->addWidget(row.widget());
    }

    m_heading = addSection(*layout, QStringLiteral("Heading"), m_adviceRows, AdviceRowCount, AdviceCaptionWidth);
    m_listHeading = addSection(*layout, QStringLiteral("ListHeading"), m_listRows, ListRowCount, ListCaptionWidth);
    layout->addStretch(1);
    addButtons(*coach_view::addPageFoot(*this));
    // Below the buttons and after them for Tab: the window brought forward
    // gives the focus to "History" first.
    m_practice = new coach_view::PracticeSwitches(this);
    coach_view::addPageFoot(*this)->addWidget(m_practice);

    m_reopen = new QAction(QStringLiteral("Coach (&C)"), this);
    m_reopen->setObjectName(QStringLiteral("CoachC1"));
    connect(m_reopen, &QAction::triggered, this, &CoachWindow::reopen);

    m_coach.setOnChange([this] { scheduleRefresh(); });
    connect(m_practice, &coach_view::PracticeSwitches::changed, this,
            [this] { m_coach.setAdviceHidden(m_practice->settings().hideAdvice); });
    refreshNow();
    platform::tellScreenReadersWhatAppears(*this);
}

// Defined here, where ReviewWindow and HistoryWindow are complete types; the header only declares
// them, and their unique_ptrs could not be destroyed there.
CoachWindow::~CoachWindow() = default;

// At the foot: the review of the game just played, once there is one, and the history.
void CoachWindow::addButtons(QHBoxLayout& buttons)
{
    const auto addButton = [&](const QString& name, const QString& text, void (CoachWindow::*opens)()) {
        QPushButton* const button = coach_view::pageButton(this, name, text, ButtonFontPixels);
        connect(button, &QPushButton::clicked, this, opens);
        buttons.addWidget(button);
        return button;
    };
    m_reviewButton = addButton(QStringLiteral("ReviewButton"), QStringLiteral("Review the game"), &CoachWindow::openReview);
    buttons.addStretch(1);
    m_recordTrouble = coach_view::troubleLabel(this, QStringLiteral("RecordTrouble"), QStringLiteral("Not recorded!"));
    buttons.addWidget(m_recordTrouble);
    buttons.addStretch(1);
    m_historyButton = addButton(QStringLiteral("HistoryButton"), QStringLiteral("History"), &CoachWindow::openHistory);
}

void CoachWindow::followRecorder(coach::GameRecorder& recorder)
{
    m_recorder = &recorder;
    recorder.setOnWriteFailed([this](const QString& message) {
        qWarning("%s", qUtf8Printable(message));
        showRecordTrouble(message);
    });
    recorder.setOnAllWritten([this] { showRecordTrouble({}); });
}

void CoachWindow::showRecordTrouble(const QString& message)
{
    const QString told = message.isEmpty()
                             ? QString()
                             : message + QStringLiteral("\nThe coach keeps the record and writes it after the next box.");
    coach_view::tellTrouble(*m_recordTrouble, told);
}

void CoachWindow::rememberPracticeIn(const QString& file)
{
    m_practice->rememberIn(file);
}

bool CoachWindow::confirmShoot(QWidget& over)
{
    const std::optional<double> cost = m_coach.pendingCost();
    if (!m_practice->settings().warnBeforeBlunder || !cost || coach::classOf(*cost) != coach::DecisionClass::Blunder)
        return true;
    const strategy::Choice pending = *m_coach.pendingChoice();
    const bool goOn = coach_view::askBeforeBlunder(over, pending, m_coach.choices().front(), *cost);
    // A screen reader's action may have changed the game while the question was open.
    const std::optional<strategy::Choice> now = m_coach.pendingChoice();
    return goOn && now && now->action == pending.action;
}

void CoachWindow::openReview()
{
    const std::optional<coach::Review>& review = m_coach.review();
    if (!review || !m_table)
        return;
    const QDateTime started = m_recorder ? m_recorder->record().started : QDateTime();
    m_reviewWindow = std::make_unique<coach_view::ReviewWindow>(*review, started, *m_table, m_faceSheet);
    showAbove(*m_reviewWindow);
}

void CoachWindow::openHistory()
{
    if (!m_table)
        return;
    // The history window is kept between openings, so it has to read the records again to include
    // games finished since.
    if (m_historyWindow)
        m_historyWindow->reload();
    else
        m_historyWindow = std::make_unique<coach_view::HistoryWindow>(m_recordsDirectory, *m_table, m_faceSheet);
    showAbove(*m_historyWindow);
}

// A window the player asked for: over the desk, and active.
void CoachWindow::showAbove(QWidget& window) const
{
    if (!window.isVisible())
        platform::centreWholly(window, m_besideWindow);
    window.show();
    window.raise();
    window.activateWindow();
}

void CoachWindow::reopen()
{
    show();
    raise();
    // The attribute set in open() keeps show() from taking the focus, so it has to be asked for
    // here.
    activateWindow();
}

// A heading and the rows below it; a row shows once it is given something.
QLabel* CoachWindow::addSection(QVBoxLayout& layout, const QString& headingName, std::vector<CoachRow>& rows,
                                std::size_t rowCount, int captionWidth)
{
    QLabel* const heading = headingLabel(this, headingName);
    layout.addWidget(heading);
    // The layout is given the widget's pointer and not the row's address, so it does not matter
    // that the vector moves its rows as it grows.
    for (std::size_t i = 0; i < rowCount; ++i)
        layout.addWidget(rows.emplace_back(this, captionWidth).widget());
    return heading;
}

std::unique_ptr<CoachWindow> CoachWindow::open(const game::Game& game, const QImage& faceSheet,
                                               const QWidget& mainWindow)
{
    auto window = std::make_unique<CoachWindow>(game, faceSheet);
    window->standBeside(mainWindow);
    // The player plays on the desk: the keys stay there.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->rememberPracticeIn(coach::defaultPracticeSettingsFile());
    window->computeTable();
    window->show();
    return window;
}

void CoachWindow::computeTable()
{
    // Destroying the jthread asks for a stop and joins, so the thread cannot outlast the window it
    // points to. A second call does the same to the computation before it. A stopped computation
    // yields no table and posts nothing.
    m_computing = std::jthread([this](std::stop_token stop) {
        std::optional<strategy::StateTable> table = strategy::StateTable::compute(stop);
        if (!table)
            return;
        // Handed over to the window's thread; a window closed meanwhile drops it.
        auto shared = std::make_shared<const strategy::StateTable>(std::move(*table));
        // Widgets may be touched only on their own thread, hence the queued call. The lambda
        // shares the table through its pointer, so passing it on does not copy the table.
        QMetaObject::invokeMethod(this, [this, shared] { setTable(shared); }, Qt::QueuedConnection);
    });
}

void CoachWindow::setTable(std::shared_ptr<const strategy::StateTable> table)
{
    m_table = std::move(table);
    m_coach.setTable(*m_table);
    // Broken down for the explanations only once a window wants one.
    coach_view::ExplanationSource::program().setTable(m_table);
    scheduleRefresh();
}

void CoachWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Placed at the first showing only, so that a window closed and reopened comes back where the
    // player left it. A window built without open() has nothing to stand beside and is left to the
    // system.
    if (m_besideWindow && !m_placed) {
        m_placed = true;
        platform::placeBeside(*this, *m_besideWindow);
    }
}

void CoachWindow::scheduleRefresh()
{
    // While one refresh waits in the event queue, further changes add none: ten changes in one
    // click still lead to one refresh, which reads the state after the last of them.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(this, &CoachWindow::refreshNow, Qt::QueuedConnection);
}

void CoachWindow::refreshNow()
{
    m_refreshPending = false;
    m_reviewButton->setVisible(m_coach.review().has_value() && m_table);
    m_historyButton->setEnabled(m_table != nullptr);
    m_adviceUsed = 0;
    m_listUsed = 0;
    m_listHeading->hide();
    showTotals();
    m_heading->setText(headingText());

    if (const std::optional<coach::Review>& review = m_coach.review())
        showReview(*review);
    else if (m_coach.adviceHidden())
        showVerdict();
    else if (const std::optional<int> rollsLeft = m_coach.rollsLeft(); rollsLeft && m_coach.hasTable())
        *rollsLeft > 0 ? showAdvice() : showOpenBoxes();
    tellVerdict();

    for (std::size_t i = m_adviceUsed; i < m_adviceRows.size(); ++i)
        m_adviceRows[i].hide();
    for (std::size_t i = m_listUsed; i < m_listRows.size(); ++i)
        m_listRows[i].hide();
}

void CoachWindow::showTotals()
{
    const std::optional<double> par = m_coach.par();
    m_totalRows[Par].setValue(par ? valueText(*par) : QStringLiteral("-"));
    m_totalRows[Score].setValue(QString::number(m_coach.scoreSoFar()));
    const std::vector<coach::Decision>& decisions = m_coach.decisions();
    m_totalRows[LastCost].setValue(decisions.empty() ? QStringLiteral("-") : valueText(decisions.back().cost()));
    m_totalRows[TotalCost].setValue(valueText(m_coach.totalCost()));
    // The costs tell how good the choices were: with the advice hidden, the
    // last one's verdict tells it, and the game's review.
    const bool costsShown = !m_coach.adviceHidden() || m_coach.review();
    for (const Total cost : {LastCost, TotalCost})
        m_totalRows[cost].widget()->setVisible(costsShown);
}

QString CoachWindow::headingText() const
{
    if (!m_coach.hasTable())
        return QStringLiteral("Working out the best play...");
    if (const std::optional<coach::Review>& review = m_coach.review())
        return review->adviceHidden ? QStringLiteral("The game in review (advice hidden)")
                                    : QStringLiteral("The game in review");
    const int phase = m_game.state().Phase;
    if (phase == game::PhaseReady)
        return QStringLiteral("A new game");
    const QString turn = QStringLiteral("Turn %1").arg(m_coach.turn());
    if (phase == game::PhaseRoll1)
        return turn + QStringLiteral(": before the first roll");
    const std::optional<int> rollsLeft = m_coach.rollsLeft();
    return rollsLeft ? turn + QStringLiteral(": ") + rollsLeftText(*rollsLeft) : turn;
}

// The rows above the list heading until it is shown, then the list's.
CoachRow& CoachWindow::nextRow()
{
    // isHidden tells whether the heading itself was hidden. isVisible would also be false while
    // the window is not yet shown or is closed, and list rows would then be taken from the advice.
    return m_listHeading->isHidden() ? m_adviceRows[m_adviceUsed++] : m_listRows[m_listUsed++];
}

void CoachWindow::showListHeading(const QString& text)
{
    m_listHeading->setText(text);
    m_listHeading->show();
}

void CoachWindow::showChoice(CoachRow& row, const strategy::Choice& choice) const
{
    row.setChoice(m_faceSheet, m_coach.position()->dice, choice);
    row.setCost(bestValue() - choice.expectedTotal);
}

double CoachWindow::bestValue() const
{
    return m_coach.choices().front().expectedTotal;
}

// What "Shoot" would do now, when the player has marked dice or chosen a
// box, with its place among the choices: "Marked now, 3rd of 31".
void CoachWindow::showPending()
{
    if (const std::optional<strategy::Choice> pending = m_coach.pendingChoice()) {
        const bool fix = pending->action.kind == strategy::ActionKind::Fix;
        QString caption = fix ? QStringLiteral("Chosen now") : QStringLiteral("Marked now");
        if (const std::optional<std::size_t> rank = strategy::rankOf(m_coach.choices(), *pending))
            caption += u'\n' + coach_view::rankText(*rank, m_coach.choices().size());
        CoachRow& row = nextRow();
        row.show(QStringLiteral("Pending"), palette::ChosenRowColor, caption, valueText(pending->expectedTotal));
        showChoice(row, *pending);
    }
}

// Ranked rows of choices, in the list's alternating colours.
void CoachWindow::showRanked(const std::vector<strategy::Choice>& choices, std::size_t count)
{
    for (std::size_t i = 0; i < std::min(count, choices.size()); ++i)
        nextRow().showOption(static_cast<int>(i) + 1, m_faceSheet, m_coach.position()->dice, choices[i], bestValue());
}

void CoachWindow::showAdvice()
{
    // With a roll left there is always a keep: any die can be thrown again.
    const strategy::Choice bestKeep = *m_coach.bestKeep();
    CoachRow& keep = nextRow();
    keep.show(QStringLiteral("BestKeep"), palette::OddRowColor, QStringLiteral("Best keep"),
              valueText(bestKeep.expectedTotal));
    showChoice(keep, bestKeep);
    if (const std::optional<strategy::Choice> bestBox = m_coach.boxBeatingEveryKeep()) {
        CoachRow& box = nextRow();
        box.show(QStringLiteral("BestBox"), palette::EvenRowColor, QStringLiteral("Best box now"),
                 valueText(bestBox->expectedTotal));
        showChoice(box, *bestBox);
    }
    showPending();
    // The heading has to follow the rows above it and come before the ranked ones: showing it is
    // what turns nextRow to the list.
    showListHeading(QStringLiteral("Top five"));
    showRanked(m_coach.choices(), coach_view::TopChoiceCount);
}

void CoachWindow::showOpenBoxes()
{
    showPending();
    showListHeading(QStringLiteral("Every open box, best first"));
    showRanked(m_coach.choices(), m_coach.choices().size());
}

// The final total as the sum the engine makes of it, then the choices that
// lost most.
void CoachWindow::showReview(const coach::Review& review)
{
    // Raised before use, so the first term gets the colour of row 1, as the first of the ranked
    // rows below does.
    int line = 0;
    for (const coach_view::SumTerm& term : coach_view::reviewSum(review))
        nextRow().show(term.name, palette::rowColor(++line), term.caption, term.value, SumCaptionWidth);

    showListHeading(QStringLiteral("Costliest choices"));
    // One row says so in place of an empty list; its name has no number, unlike "Costliest1" and
    // those after it.
    if (review.costliest.empty()) {
        CoachRow& row = nextRow();
        row.show(QStringLiteral("Costliest"), palette::OddRowColor, QString(), QString());
        row.setText(QStringLiteral("None: no choice lost a point."));
    }
    int rank = 0;
    for (const coach::Decision& decision : review.costliest) {
        ++rank;
        CoachRow& row = nextRow();
        row.show(QStringLiteral("Costliest%1").arg(rank), palette::rowColor(rank), QString::number(rank),
                 valueText(decision.cost()));
        // The two action texts go in by one arg call, which fills %2 and %3 together, so that
        // nothing in the first text can be taken for a placeholder of the second.
        row.setText(QStringLiteral("Turn %1: %2\nbest: %3")
                        .arg(decision.turn)
                        .arg(coach_view::actionText(decision.chosen), coach_view::actionText(decision.best)));
    }
}

void CoachWindow::showVerdict()
{
    const std::vector<coach::Decision>& decisions = m_coach.decisions();
    if (decisions.empty())
        return;
    const coach::Decision& last = decisions.back();
    showListHeading(QStringLiteral("Your last choice, turn %1").arg(last.turn));
    CoachRow& verdict = nextRow();
    verdict.show(QStringLiteral("Verdict"), palette::OddRowColor, QStringLiteral("Cost"), valueText(last.cost()),
                 AdviceCaptionWidth);
    verdict.setText(coach_view::classText(last.decisionClass()));
    const auto showDecided = [&](const QString& name, QColor background, const QString& caption,
                                 const strategy::Choice& choice) {
        CoachRow& row = nextRow();
        row.show(name, background, caption, valueText(choice.expectedTotal), AdviceCaptionWidth);
        row.setChoice(m_faceSheet, last.position.dice, choice);
    };
    showDecided(QStringLiteral("YourChoice"), palette::EvenRowColor, QStringLiteral("You chose"), last.chosen);
    showDecided(QStringLiteral("BestChoice"), palette::OddRowColor, QStringLiteral("Best"), last.best);
}

void CoachWindow::tellVerdict()
{
    const std::vector<coach::Decision>& decisions = m_coach.decisions();
    const std::size_t told = std::exchange(m_decisionsTold, decisions.size());
    if (!m_coach.adviceHidden() || decisions.size() != told + 1)
        return;
    // Said in the window the player is in, which is the one a screen reader follows.
    QWidget* const active = QApplication::activeWindow();
    platform::announce(active ? active : this, coach_view::verdictText(decisions.back()));
}
