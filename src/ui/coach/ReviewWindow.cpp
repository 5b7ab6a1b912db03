#include "ui/coach/ReviewWindow.h"

#include "core/game/Sheet.h"
#include "ui/Palette.h"
#include "ui/coach/CoachPage.h"
#include "ui/coach/CoachTexts.h"
#include "ui/coach/DiceStrip.h"
#include "ui/coach/ExplanationView.h"
#include "ui/coach/RetryWindow.h"
#include "ui/coach/TrendGraph.h"
#include "ui/platform/Appearing.h"
#include "ui/platform/Look.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

namespace coach_view {

namespace {

constexpr int InitialWidth = 980;
constexpr int GraphHeight = 180;
constexpr int PositionWidth = 370;
constexpr int PositionCaptionWidth = 64;
// The rank of a choice, in two lines under the five: "12th / of 31".
constexpr int OptionCaptionWidth = 42;
constexpr int SwatchSize = 16;
constexpr int ControlPixels = 15;

// The columns of the list of decisions, in order.
enum Column { TurnColumn, RollColumn, ChosenColumn, BestColumn, CostColumn, ClassColumn, ColumnCount };
// Has one entry per value of Column, in the same order, as addDecisionList() takes the header of a
// column by its number.
constexpr const char16_t* ColumnHeaders[ColumnCount] = {u"Turn", u"Roll", u"Chosen", u"Best", u"Cost", u"Class"};

struct PositionRowDesign
{
    const char16_t* name;
    const char16_t* caption;
    bool showsAChoice;  // a box or dice, as high as dice either way
};

constexpr PositionRowDesign PositionRows[] = {
    {u"Rolled", u"Rolled", false},
    {u"Chosen", u"Chosen", true},
    {u"Best", u"Best", true},
    {u"DecisionCost", u"Cost", false},
    {u"RollLuck", u"Luck", false},
};

// "Review of the game of 14/03/2026 15:09", by when it started where that
// is known; "Review of the unfinished game of ..." for one left unfinished.
QString titleOf(const coach::Review& review, const QDateTime& started)
{
    const QString game = review.finished ? QStringLiteral("game") : QStringLiteral("unfinished game");
    return started.isValid() ? QStringLiteral("Review of the %1 of %2")
                                   .arg(game, QLocale().toString(started, QLocale::ShortFormat))
                             : QStringLiteral("Review of the %1").arg(game);
}

// What an unfinished game's review is of.
QString unfinishedText(const coach::Review& review)
{
    // Each turn ends with its box fixed.
    const auto turns = std::ranges::count(review.decisions, strategy::ActionKind::Fix,
                                          [](const coach::Decision& decision) { return decision.action.kind; });
    return QStringLiteral("Unfinished: the game stopped after %1 of %2 turns, with %3 points fixed. "
                          "Its decisions so far are reviewed, and the sum is what the game was worth then.")
        .arg(turns)
        .arg(game::SheetBoxCount)
        .arg(review.finalTotal);
}

QString decisionTitle(const coach::Decision& decision)
{
    return QStringLiteral("Turn %1, roll %2").arg(decision.turn).arg(decision.position.roll());
}

// The dice as they lay, in words: "star, 6, 6, 3, 6".
QString diceText(const rules::Dice& dice)
{
    QStringList faces;
    // The slots of the dice count from 1, not 0.
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        faces << faceText(dice[slot]);
    return faces.join(QStringLiteral(", "));
}

// A square of the class's colour beside its name. The style would tint it
// in a chosen row, as it tints an icon: it is given as it is for that too.
QIcon classSwatch(coach::DecisionClass decisionClass)
{
    QPixmap square(SwatchSize, SwatchSize);
    square.fill(classColor(decisionClass));
    QIcon swatch(square);
    swatch.addPixmap(square, QIcon::Selected);
    return swatch;
}

} // namespace

std::vector<TrendKey> classKeys(const QString& parText)
{
    // The text for the par is the caller's, since the line stands for the par of a new game in the
    // history and for the par at the start in a review.
    std::vector<TrendKey> keys{{palette::ParLineColor, parText}, {palette::LuckColor, QStringLiteral("luck")}};
    for (const coach::ClassBand& band : coach::ClassBands)
        keys.push_back({classColor(band.decisionClass), QLatin1String(band.name)});
    return keys;
}

ReviewWindow::ReviewWindow(coach::Review review, const QDateTime& started, const strategy::StateTable& table,
                           QImage faceSheet, ExplanationSource& explanations, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_review{std::move(review)}
    , m_valuation{table}
    , m_faceSheet{std::move(faceSheet)}
    , m_chosenBelow{this, OptionCaptionWidth}
    , m_explanations{explanations}
    , m_filter{m_review.decisions}
{
    QVBoxLayout* const layout = makeCoachPage(*this, QStringLiteral("Review"), titleOf(m_review, started), 6);
    if (!m_review.finished)
        addUnfinishedNote(*layout);
    addTotals(*layout);
    addGraph(*layout);
    auto* below = new SideBySideOrStacked(this, 8);
    addDecisionList(*below);
    addPosition(*below);
    layout->addWidget(below, 1);
    addRetryControls(*layout);

    // Shortcuts, so that the keys step whichever control has the focus.
    const std::pair<QKeySequence, std::function<std::optional<int>()>> steps[] = {
        {Qt::Key_Left, [this] { return m_filter.shownBeside(m_current, -1); }},
        {Qt::Key_Right, [this] { return m_filter.shownBeside(m_current, +1); }},
        {Qt::Key_P, [this] { return m_filter.previousMistake(m_current); }},
        {Qt::Key_N, [this] { return m_filter.nextMistake(m_current); }},
    };
    for (const auto& [key, target] : steps)
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this, target] {
            if (const std::optional<int> decision = target())
                step(*decision);
        });
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    connect(&m_explanations, &ExplanationSource::ready, this, [this] {
        showExplanation();
        platform::retellFocused(*m_panel);
    });
    m_explanations.want();

    showSteps();
    step(0);
    // Wide enough for the whole list beside the position, and as tall as the page.
    resize(wholePageSize(*this, InitialWidth));
    platform::tellScreenReadersWhatAppears(*this);
}

ReviewWindow::~ReviewWindow() = default;

// Above the sum, which is not a final total then; a screen reader says it
// as the window opens.
void ReviewWindow::addUnfinishedNote(QVBoxLayout& layout)
{
    QLabel* const note = headingLabel(this, QStringLiteral("Unfinished"));
    note->setWordWrap(true);
    note->setText(unfinishedText(m_review));
    setAccessibleDescription(note->text());
    layout.addWidget(note);
}

// The sum that makes the final total, and the accuracy, in a line.
void ReviewWindow::addTotals(QVBoxLayout& layout)
{
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    std::vector<SumTerm> terms = reviewSum(m_review);
    terms.push_back({QStringLiteral("Accuracy"), QStringLiteral("Accuracy"), accuracyText(m_review.accuracy)});
    if (m_review.adviceHidden)
        terms.push_back({QStringLiteral("Advice"), QStringLiteral("Advice"), QStringLiteral("hidden")});
    int column = 0;
    for (const SumTerm& term : terms) {
        CoachRow row(this, 0);
        row.show(term.name, palette::rowColor(++column), term.caption, term.value);
        row.nameValue(term.name + QStringLiteral("Value"));
        line->addWidget(row.widget());
    }
    layout.addLayout(line);
}

void ReviewWindow::addGraph(QVBoxLayout& layout)
{
    m_graph = new TrendGraph(this);
    m_graph->setObjectName(QStringLiteral("Graph"));
    m_graph->setAccessibleName(QStringLiteral("Expected final total over the game"));
    m_graph->setFixedHeight(GraphHeight);
    m_graph->setKeys(classKeys(QStringLiteral("par at the start")));
    connect(m_graph, &TrendGraph::stepChosen, this,
            [this](int place) { step(m_filter.shown()[static_cast<std::size_t>(place)]); });
    layout.addWidget(m_graph);
}

// Under the list and the position: the filter, and the retry of the decision in view.
void ReviewWindow::addRetryControls(QVBoxLayout& layout)
{
    auto* controls = new QHBoxLayout;
    m_mistakesOnly = new QCheckBox(QStringLiteral("Mistakes only"), this);
    m_mistakesOnly->setObjectName(QStringLiteral("MistakesOnly"));
    m_mistakesOnly->setFont(platform::comicItalic(ControlPixels));
    platform::setColor(m_mistakesOnly, QPalette::WindowText, Qt::white);
    m_mistakesOnly->setEnabled(m_filter.hasMistakes());
    m_mistakesOnly->setToolTip(m_filter.hasMistakes() ? QStringLiteral("Shows the mistakes and blunders alone")
                                                      : QStringLiteral("The game has no mistake or blunder"));
    connect(m_mistakesOnly, &QCheckBox::toggled, this, &ReviewWindow::setMistakesOnly);
    QLabel* const keys = new QLabel(QStringLiteral("N, P: the next, the previous mistake"), this);
    keys->setObjectName(QStringLiteral("MistakeKeys"));
    keys->setFont(platform::comicItalic(ControlPixels));
    platform::setColor(keys, QPalette::WindowText, Qt::white);
    m_retryButton = pageButton(this, QStringLiteral("RetryButton"), QStringLiteral("Retry"), ControlPixels);
    m_retryButton->setEnabled(!m_review.decisions.empty());
    connect(m_retryButton, &QPushButton::clicked, this, &ReviewWindow::retry);
    controls->addWidget(m_mistakesOnly);
    controls->addSpacing(12);
    controls->addWidget(keys);
    controls->addStretch(1);
    controls->addWidget(m_retryButton);
    layout.addLayout(controls);
}

// The decisions the filter lets through, in the list and as the graph's steps.
void ReviewWindow::showSteps()
{
    std::vector<TrendPoint> points;
    for (const int index : m_filter.shown()) {
        const coach::Decision& decision = m_review.decisions[static_cast<std::size_t>(index)];
        points.push_back({decision.valueAfterChoice(), decision.luck, decision.cost(),
                          classColor(decision.decisionClass()), {}});
    }
    m_graph->setSeries(std::move(points), m_review.parAtStart);
    m_graph->setCurrent(m_filter.placeOf(m_current));
    for (int row = 0; row < m_list->rowCount(); ++row)
        m_list->setRowHidden(row, m_filter.placeOf(row) < 0);
}

void ReviewWindow::setMistakesOnly(bool mistakesOnly)
{
    m_filter.setMistakesOnly(mistakesOnly);
    showSteps();
    if (m_filter.placeOf(m_current) < 0)
        if (const std::optional<int> shown = m_filter.shownBeside(m_current, +1))
            step(*shown);
}

void ReviewWindow::retry()
{
    if (m_current < 0)
        return;
    m_retry = std::make_unique<RetryWindow>(coach::exerciseOf(m_review.decisions, static_cast<std::size_t>(m_current)),
                                            m_valuation, m_faceSheet, m_explanations);
    fitOnScreen(*m_retry, this);
    m_retry->show();
    m_retry->raise();
    m_retry->activateWindow();
}

void ReviewWindow::addDecisionList(SideBySideOrStacked& layout)
{
    m_list = new QTableWidget(static_cast<int>(m_review.decisions.size()), ColumnCount, this);
    styleTable(*m_list, QStringLiteral("Decisions"));
    m_list->setAccessibleName(QStringLiteral("Decisions"));
    for (int column = 0; column < ColumnCount; ++column)
        m_list->setHorizontalHeaderItem(column, new QTableWidgetItem(QString::fromUtf16(ColumnHeaders[column])));

    int row = 0;
    for (const coach::Decision& decision : m_review.decisions) {
        const coach::DecisionClass decisionClass = decision.decisionClass();
        m_list->setItem(row, TurnColumn, tableCell(QString::number(decision.turn), Qt::AlignRight));
        m_list->setItem(row, RollColumn, tableCell(QString::number(decision.position.roll()), Qt::AlignRight));
        m_list->setItem(row, ChosenColumn, tableCell(actionText(decision.chosen)));
        m_list->setItem(row, BestColumn, tableCell(actionText(decision.best)));
        m_list->setItem(row, CostColumn, tableCell(valueText(decision.cost()), Qt::AlignRight));
        // The class's colour as a swatch, so that the text reads on a chosen row too.
        QTableWidgetItem* const classCell = tableCell(classText(decisionClass));
        classCell->setIcon(classSwatch(decisionClass));
        m_list->setItem(row, ClassColumn, classCell);
        ++row;
    }
    // Every column as wide as its texts but the best choice, which takes
    // what the others leave, so that the class never hides behind a scroll
    // bar and a long best choice is not cut beside a short one; a cut text
    // is whole in its tool tip.
    QHeaderView& header = *m_list->horizontalHeader();
    header.setStretchLastSection(false);
    header.setSectionResizeMode(QHeaderView::ResizeToContents);
    header.setSectionResizeMode(BestColumn, QHeaderView::Stretch);
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int currentRow) { step(currentRow); });
    layout.add(m_list, [list = m_list] { return wholeWidth(*list); });
}

// The position of the decision in view, as the live coach showed it.
void ReviewWindow::addPosition(SideBySideOrStacked& layout)
{
    // Tab reaches the panel, and a screen reader reads it whole; its rows
    // are read one by one in a review of the window.
    auto* const panel =
        new FocusFramedPanel(this, QStringLiteral("Position"), QStringLiteral("The decision in view"), PositionWidth);
    m_panel = panel;
    QVBoxLayout* const column = &panel->column();
    column->setSpacing(0);
    m_heading = headingLabel(panel, QStringLiteral("Heading"));
    column->addWidget(m_heading);
    for (const PositionRowDesign& design : PositionRows) {
        CoachRow& row = m_positionRows.emplace_back(panel, PositionCaptionWidth);
        if (design.showsAChoice)
            row.keepPictureHeight();
        row.show(QString::fromUtf16(design.name), palette::rowColor(static_cast<int>(m_positionRows.size())),
                 QString::fromUtf16(design.caption), QString());
        column->addWidget(row.widget());
    }
    QLabel* const listHeading = headingLabel(panel, QStringLiteral("ListHeading"));
    listHeading->setText(QStringLiteral("Top five"));
    column->addWidget(listHeading);
    for (std::size_t i = 0; i < TopChoiceCount; ++i) {
        CoachRow& option = m_topFive.emplace_back(panel, OptionCaptionWidth);
        option.keepPictureHeight();
        column->addWidget(option.widget());
    }
    m_chosenBelow.keepPictureHeight();
    // Room is kept for it, so that the panel keeps its height from one
    // decision to the next.
    keepRoomWhenHidden(*m_chosenBelow.widget());
    column->addWidget(m_chosenBelow.widget());
    m_explanation = new ExplanationView(panel, QStringLiteral("Chosen"));
    column->addWidget(m_explanation);
    column->addStretch(1);
    layout.add(panel, [panel] { return panel->minimumWidth(); });
}

void ReviewWindow::step(int index)
{
    if (index < 0 || index >= static_cast<int>(m_review.decisions.size()) || index == m_current)
        return;
    m_current = index;
    chooseRow(*m_list, index);
    m_graph->setCurrent(m_filter.placeOf(index));
    m_graph->setAccessibleDescription(stepDescription(index));
    showPosition(m_review.decisions[static_cast<std::size_t>(index)]);
    platform::retellFocused(*m_graph);
    platform::retellFocused(*m_panel);
}

void ReviewWindow::showPosition(const coach::Decision& decision)
{
    const strategy::Position& position = decision.position;
    const rules::Dice& dice = position.dice;
    m_heading->setText(decisionTitle(decision) + QStringLiteral(": ") + rollsLeftText(position.rollsLeft));

    CoachRow& rolled = m_positionRows[Rolled];
    rolled.setValue(valueText(decision.valueAfterRoll()));
    rolled.setPicture(QPixmap::fromImage(drawDiceStrip(m_faceSheet, dice, {})), diceText(dice));
    for (const auto& [row, choice] : {std::pair{Chosen, &decision.chosen}, std::pair{Best, &decision.best}}) {
        m_positionRows[row].clear();
        m_positionRows[row].setChoice(m_faceSheet, dice, *choice);
        m_positionRows[row].setValue(valueText(choice->expectedTotal));
    }
    CoachRow& cost = m_positionRows[Cost];
    platform::setColor(cost.widget(), QPalette::Window, classTint(decision.decisionClass()));
    cost.setText(classText(decision.decisionClass()));
    cost.setValue(valueText(decision.cost()));
    m_positionRows[Luck].setValue(signedText(decision.luck));

    showTopFive(decision, m_valuation.choices(position));
    showExplanation();
}

// The five best choices, the one made marked among them, or below them
// with its rank when it is not.
void ReviewWindow::showTopFive(const coach::Decision& decision, const std::vector<strategy::Choice>& choices)
{
    const rules::Dice& dice = decision.position.dice;
    const double best = choices.front().expectedTotal;
    const std::optional<std::size_t> rank = strategy::rankOf(choices, decision.chosen);
    for (std::size_t i = 0; i < m_topFive.size(); ++i) {
        if (i >= choices.size()) {
            m_topFive[i].hide();
            continue;
        }
        m_topFive[i].showOption(static_cast<int>(i) + 1, m_faceSheet, dice, choices[i], best);
        if (rank == i + 1)
            m_topFive[i].markChosen();
    }
    if (rank && *rank > m_topFive.size()) {
        m_chosenBelow.show(QStringLiteral("ChosenBelow"), palette::ChosenRowColor, rankText(*rank, choices.size()),
                           valueText(decision.chosen.expectedTotal));
        m_chosenBelow.setChoice(m_faceSheet, dice, decision.chosen);
        m_chosenBelow.setCost(decision.cost());
    } else {
        m_chosenBelow.hide();
    }
    m_topShown = std::min(choices.size(), m_topFive.size());
}

// The explanation of the choice made at the decision in view, or that it is
// being worked out; the panel reads it with the rest.
void ReviewWindow::showExplanation()
{
    if (m_current < 0)
        return;
    const coach::Decision& decision = m_review.decisions[static_cast<std::size_t>(m_current)];
    if (const std::optional<coach::Explanation> explanation =
            m_explanations.explain(decision.position, decision.action))
        m_explanation->showExplanation(*explanation);
    else
        m_explanation->showWorking();
    m_panel->setAccessibleDescription(positionReading());
}

// The panel in words: its heading, then each row as a screen reader reads it.
QString ReviewWindow::positionReading() const
{
    QStringList lines{m_heading->text()};
    for (const CoachRow& row : m_positionRows)
        lines << row.widget()->accessibleName();
    QStringList topFive;
    for (std::size_t i = 0; i < m_topShown; ++i)
        topFive << m_topFive[i].widget()->accessibleName();
    lines << QStringLiteral("Top five: ") + topFive.join(QStringLiteral(". "));
    if (!m_chosenBelow.widget()->isHidden())
        lines << QStringLiteral("The choice made: ") + m_chosenBelow.widget()->accessibleName();
    lines << QStringLiteral("Why: ") + m_explanation->reading();
    return lines.join(QStringLiteral(". ")) + u'.';
}

QString ReviewWindow::stepDescription(int index) const
{
    // The index must be valid; step() has checked it before. It counts from 0 and is told from 1,
    // so index 0 of 39 reads "Decision 1 of 39".
    const coach::Decision& decision = m_review.decisions[static_cast<std::size_t>(index)];
    return QStringLiteral("Decision %1 of %2, %3: luck %4, expected total %5 after the choice, cost %6, %7")
        .arg(index + 1)
        .arg(m_review.decisions.size())
        .arg(decisionTitle(decision), signedText(decision.luck), valueText(decision.valueAfterChoice()),
             valueText(decision.cost()), classText(decision.decisionClass()));
}

} // namespace coach_view
