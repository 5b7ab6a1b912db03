#include "ui/coach/CoachWindow.h"

#include "ui/Palette.h"
#include "ui/coach/DiceStrip.h"
#include "ui/platform/Look.h"
#include "ui/platform/Placement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <bit>

namespace coach_view {

namespace {

constexpr int RowFontPixels = 16;
constexpr int HeadingFontPixels = 19;
constexpr int ValueWidth = 56;
// The captions of the advice take two lines beside a row of dice.
constexpr int AdviceCaptionWidth = 64;
constexpr int ListCaptionWidth = 20;
// The review's sums have no picture beside their captions.
constexpr int SumCaptionWidth = 160;
constexpr int TopChoices = 5;
constexpr std::size_t AdviceRowCount = 4;
constexpr std::size_t ListRowCount = rules::NumberBoxCount + rules::VelmoBoxCount;

// Values of the engine: expected totals and points lost, to two decimals.
QString valueText(double value)
{
    return QString::number(value, 'f', 2);
}

QString signedText(double value)
{
    return (value >= 0 ? QStringLiteral("+") : QString()) + valueText(value);
}

QString faceText(int face)
{
    return face == rules::StarFace ? QStringLiteral("star") : QString::number(face);
}

QString boxText(const strategy::Choice& choice)
{
    return QStringLiteral("%1 (%2)").arg(QLatin1String(strategy::boxName(choice.action.box))).arg(choice.score);
}

// "score Full House (25)", "keep star 6 6" or "throw all five".
QString actionText(const strategy::Choice& choice)
{
    if (choice.action.kind == strategy::ActionKind::Fix)
        return QStringLiteral("score ") + boxText(choice);
    QStringList faces;
    for (int face = 1; face <= rules::FaceKinds; ++face)
        for (int die = 0; die < choice.kept[face]; ++die)
            faces << faceText(face);
    return faces.isEmpty() ? QStringLiteral("throw all five") : QStringLiteral("keep ") + faces.join(u' ');
}

QLabel* rowLabel(QWidget* parent, const QString& name, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(platform::comicItalic(RowFontPixels));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QLabel* plainLabel(QWidget* parent, const QString& name)
{
    QLabel* label = rowLabel(parent, name, Qt::AlignLeft);
    label->setFont(platform::comicItalic(HeadingFontPixels));
    platform::setColor(label, QPalette::WindowText, Qt::white);
    return label;
}

} // namespace

// One line of the window, in the sheet's colours: what it is, a text or a
// picture, and a value. The rows are made once and filled anew at each
// refresh. Texts and pictures have labels of their own: a label that wraps
// its text would not tell its layout the height of a picture.
struct Row
{
    int captionWidth{};  // 0: as wide as the caption
    QWidget* widget{};
    QLabel* caption{};
    QLabel* middle{};
    QLabel* picture{};
    QLabel* value{};

    Row(QWidget* parent, int defaultCaptionWidth)
        : captionWidth{defaultCaptionWidth}
        , widget{new QWidget(parent)}
        , caption{rowLabel(widget, QStringLiteral("Caption"), Qt::AlignLeft)}
        , middle{rowLabel(widget, QStringLiteral("Middle"), Qt::AlignLeft)}
        , picture{rowLabel(widget, QStringLiteral("Picture"), Qt::AlignLeft)}
        , value{rowLabel(widget, QStringLiteral("Value"), Qt::AlignRight)}
    {
        widget->setAutoFillBackground(true);
        platform::setColor(widget, QPalette::WindowText, palette::OpenFontColor);
        caption->setWordWrap(true);
        middle->setWordWrap(true);
        picture->setFixedSize(StripSize);
        value->setFixedWidth(ValueWidth);
        auto* layout = new QHBoxLayout(widget);
        layout->setContentsMargins(6, 1, 6, 1);
        layout->setSpacing(4);
        layout->addWidget(caption);
        layout->addWidget(middle, 1);
        layout->addWidget(picture);
        layout->addStretch(0);
        layout->addWidget(value);
        widget->hide();
    }

    void setText(const QString& text)
    {
        middle->setText(text);
        middle->show();
    }

    void setPicture(const StripPicture& strip)
    {
        picture->setPixmap(strip.pixmap);
        picture->setAccessibleName(strip.text);
        picture->show();
    }

    // Names the row for whoever reads the window, screen readers and tests.
    void show(const QString& name, QColor background, const QString& captionText, const QString& valueText,
              int width = 0)
    {
        if (const int fixed = width > 0 ? width : captionWidth; fixed > 0)
            caption->setFixedWidth(fixed);
        widget->setObjectName(name);
        widget->setAccessibleName(captionText);
        platform::setColor(widget, QPalette::Window, background);
        caption->setText(captionText);
        middle->clear();
        middle->hide();
        picture->clear();
        picture->hide();
        value->setText(valueText);
        widget->show();
    }

    void hide()
    {
        widget->setObjectName(QString());
        widget->hide();
    }
};

// A heading and the rows below it; a row shows once it is given something.
QLabel* addSection(QWidget* window, QVBoxLayout& layout, const QString& headingName, std::vector<Row>& rows,
                   std::size_t rowCount, int captionWidth)
{
    QLabel* const heading = plainLabel(window, headingName);
    heading->setContentsMargins(0, 6, 0, 2);
    layout.addWidget(heading);
    for (std::size_t i = 0; i < rowCount; ++i) {
        rows.emplace_back(window, captionWidth);
        layout.addWidget(rows.back().widget);
    }
    return heading;
}

} // namespace coach_view

using coach_view::Row;

CoachWindow::CoachWindow(const game::Game& game, QImage faceSheet, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
    , m_game{game}
    , m_faceSheet{std::move(faceSheet)}
    , m_coach{game}
{
    setObjectName(QStringLiteral("Coach"));
    setWindowTitle(QStringLiteral("Coach"));
    setFixedSize(ClientSize);
    setAutoFillBackground(true);
    platform::setColor(this, QPalette::Window, palette::BoardColor);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);

    // The par and the score so far, then the costs, as the sheet's totals.
    const struct
    {
        const char16_t* name;
        const char16_t* caption;
        QColor background;
        QLabel* CoachWindow::*value;
    } totals[] = {
        {u"Par", u"Par", palette::GameTotalColor, &CoachWindow::m_parValue},
        {u"Score", u"Score so far", palette::TotalColor, &CoachWindow::m_scoreValue},
        {u"LastCost", u"Cost of the last choice", palette::BonusColor, &CoachWindow::m_lastCostValue},
        {u"TotalCost", u"Total cost", palette::TotalColor, &CoachWindow::m_totalCostValue},
    };
    for (const auto& total : totals) {
        Row row(this, 0);
        row.show(QString::fromUtf16(total.name), total.background, QString::fromUtf16(total.caption), QString());
        row.value->setObjectName(QString::fromUtf16(total.name) + QStringLiteral("Value"));
        this->*total.value = row.value;
        layout->addWidget(row.widget);
    }

    m_heading = coach_view::addSection(this, *layout, QStringLiteral("Heading"), m_adviceRows,
                                       coach_view::AdviceRowCount, coach_view::AdviceCaptionWidth);
    m_listHeading = coach_view::addSection(this, *layout, QStringLiteral("ListHeading"), m_listRows,
                                           coach_view::ListRowCount, coach_view::ListCaptionWidth);
    layout->addStretch(1);

    m_coach.setOnChange([this] { scheduleRefresh(); });
    refreshNow();
}

CoachWindow::~CoachWindow() = default;

std::unique_ptr<CoachWindow> CoachWindow::open(const game::Game& game, const QImage& faceSheet,
                                               const QWidget& mainWindow)
{
    auto window = std::make_unique<CoachWindow>(game, faceSheet);
    window->m_besideWindow = &mainWindow;
    // The player plays on the desk: the keys stay there.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->computeTable();
    window->show();
    return window;
}

void CoachWindow::computeTable()
{
    m_computing = std::jthread([this](std::stop_token stop) {
        std::optional<strategy::StateTable> table = strategy::StateTable::compute(stop);
        if (!table)
            return;
        // Handed over to the window's thread; a window closed meanwhile drops it.
        auto shared = std::make_shared<const strategy::StateTable>(std::move(*table));
        QMetaObject::invokeMethod(this, [this, shared] { setTable(shared); }, Qt::QueuedConnection);
    });
}

void CoachWindow::setTable(std::shared_ptr<const strategy::StateTable> table)
{
    m_table = std::move(table);
    m_coach.setTable(*m_table);
    scheduleRefresh();
}

void CoachWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_besideWindow && !m_placed) {
        m_placed = true;
        platform::placeBeside(*this, *m_besideWindow);
    }
}

void CoachWindow::scheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(this, &CoachWindow::refreshNow, Qt::QueuedConnection);
}

void CoachWindow::refreshNow()
{
    m_refreshPending = false;
    m_adviceUsed = 0;
    m_listUsed = 0;
    m_listHeading->hide();
    showHeader();
    m_heading->setText(headingText());

    if (const std::optional<coach::Review>& review = m_coach.review())
        showReview(*review);
    else if (const std::optional<int> rollsLeft = m_coach.rollsLeft(); rollsLeft && m_coach.hasTable())
        *rollsLeft > 0 ? showAdvice() : showOpenBoxes();

    for (std::size_t i = m_adviceUsed; i < m_adviceRows.size(); ++i)
        m_adviceRows[i].hide();
    for (std::size_t i = m_listUsed; i < m_listRows.size(); ++i)
        m_listRows[i].hide();
}

void CoachWindow::showHeader()
{
    const std::optional<double> par = m_coach.par();
    m_parValue->setText(par ? coach_view::valueText(*par) : QStringLiteral("-"));
    m_scoreValue->setText(QString::number(m_coach.scoreSoFar()));
    const std::vector<coach::Decision>& decisions = m_coach.decisions();
    m_lastCostValue->setText(decisions.empty() ? QStringLiteral("-") : coach_view::valueText(decisions.back().cost()));
    m_totalCostValue->setText(coach_view::valueText(m_coach.totalCost()));
}

QString CoachWindow::headingText() const
{
    if (!m_coach.hasTable())
        return QStringLiteral("Working out the best play...");
    if (m_coach.review())
        return QStringLiteral("The game in review");
    const game::GameState& state = m_game.state();
    if (state.Phase == game::PhaseReady)
        return QStringLiteral("A new game");
    const QString turn = QStringLiteral("Turn %1").arg(std::popcount(strategy::sheetStateOf(state).fixed) + 1);
    if (state.Phase == game::PhaseRoll1)
        return turn + QStringLiteral(": before the first roll");
    switch (m_coach.rollsLeft().value_or(-1)) {
    case 2: return turn + QStringLiteral(": two rolls left");
    case 1: return turn + QStringLiteral(": one roll left");
    case 0: return turn + QStringLiteral(": no roll left");
    default: return turn;
    }
}

// The rows above the list heading until it is shown, then the list's.
coach_view::Row& CoachWindow::nextRow()
{
    return m_listHeading->isHidden() ? m_adviceRows[m_adviceUsed++] : m_listRows[m_listUsed++];
}

void CoachWindow::showListHeading(const QString& text)
{
    m_listHeading->setText(text);
    m_listHeading->show();
}

coach_view::StripPicture CoachWindow::strip(const strategy::Choice& choice) const
{
    const rules::Dice& dice = m_coach.position()->dice;
    return {QPixmap::fromImage(coach_view::drawDiceStrip(m_faceSheet, dice, choice.action.rethrow)),
            coach_view::diceStripText(dice, choice.action.rethrow)};
}

void CoachWindow::showAdvice()
{
    const std::vector<strategy::Choice>& choices = m_coach.choices();
    // With a roll left there is always a keep: any die can be thrown again.
    const auto bestKeep = std::ranges::find(choices, strategy::ActionKind::Rethrow,
                                            [](const strategy::Choice& choice) { return choice.action.kind; });
    Row& keep = nextRow();
    keep.show(QStringLiteral("BestKeep"), palette::rowColor(1), QStringLiteral("Best keep"),
              coach_view::valueText(bestKeep->expectedTotal));
    keep.setPicture(strip(*bestKeep));
    if (choices.front().action.kind == strategy::ActionKind::Fix) {
        Row& box = nextRow();
        box.show(QStringLiteral("BestBox"), palette::rowColor(2), QStringLiteral("Best box now"),
                 coach_view::valueText(choices.front().expectedTotal));
        box.setText(coach_view::boxText(choices.front()));
    }
    if (const std::optional<strategy::Choice> pending = m_coach.pendingChoice()) {
        const bool fix = pending->action.kind == strategy::ActionKind::Fix;
        Row& row = nextRow();
        row.show(QStringLiteral("Pending"), palette::RowColors[2],
                 fix ? QStringLiteral("Chosen now") : QStringLiteral("Marked now"),
                 coach_view::valueText(pending->expectedTotal));
        if (fix)
            row.setText(coach_view::boxText(*pending));
        else
            row.setPicture(strip(*pending));
    }

    showListHeading(QStringLiteral("Top five"));
    const std::size_t shown = std::min<std::size_t>(coach_view::TopChoices, choices.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const strategy::Choice& choice = choices[i];
        Row& row = nextRow();
        row.show(QStringLiteral("Option%1").arg(i + 1), palette::rowColor(static_cast<int>(i) + 1),
                 QString::number(i + 1), coach_view::valueText(choice.expectedTotal));
        if (choice.action.kind == strategy::ActionKind::Fix)
            row.setText(coach_view::boxText(choice));
        else
            row.setPicture(strip(choice));
    }
}

void CoachWindow::showOpenBoxes()
{
    if (const std::optional<strategy::Choice> pending = m_coach.pendingChoice()) {
        Row& row = nextRow();
        row.show(QStringLiteral("Pending"), palette::RowColors[2], QStringLiteral("Chosen now"),
                 coach_view::valueText(pending->expectedTotal));
        row.setText(coach_view::boxText(*pending));
    }
    showListHeading(QStringLiteral("Every open box, best first"));
    int rank = 0;
    for (const strategy::Choice& choice : m_coach.choices()) {
        ++rank;
        Row& row = nextRow();
        row.show(QStringLiteral("Option%1").arg(rank), palette::rowColor(rank), QString::number(rank),
                 coach_view::valueText(choice.expectedTotal));
        row.setText(coach_view::boxText(choice));
    }
}

// The final total as the sum the engine makes of it, then the choices that
// lost most.
void CoachWindow::showReview(const coach::Review& review)
{
    const struct
    {
        const char16_t* name;
        const char16_t* caption;
        QString value;
    } sum[] = {
        {u"ParAtStart", u"Par at the start", coach_view::valueText(review.parAtStart)},
        {u"Luck", u"+ luck", coach_view::signedText(review.luck)},
        {u"Cost", u"- cost", coach_view::valueText(review.cost)},
        {u"FinalTotal", u"= final total", QString::number(review.finalTotal)},
    };
    int line = 0;
    for (const auto& term : sum)
        nextRow().show(QString::fromUtf16(term.name), palette::rowColor(++line), QString::fromUtf16(term.caption),
                       term.value, coach_view::SumCaptionWidth);

    showListHeading(QStringLiteral("Costliest choices"));
    if (review.costliest.empty()) {
        Row& row = nextRow();
        row.show(QStringLiteral("Costliest"), palette::rowColor(1), QString(), QString());
        row.setText(QStringLiteral("None: no choice lost a point."));
    }
    int rank = 0;
    for (const coach::Decision& decision : review.costliest) {
        ++rank;
        Row& row = nextRow();
        row.show(QStringLiteral("Costliest%1").arg(rank), palette::rowColor(rank), QString::number(rank),
                 coach_view::valueText(decision.cost()));
        row.setText(QStringLiteral("Turn %1: %2\nbest: %3")
                                .arg(decision.turn)
                                .arg(coach_view::actionText(decision.chosen), coach_view::actionText(decision.best)));
    }
}
