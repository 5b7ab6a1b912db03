#include "ui/coach/HistoryWindow.h"

#include "ui/Palette.h"
#include "ui/coach/CoachPage.h"
#include "core/coach/Progress.h"
#include "core/coach/SkillLevels.h"
#include "ui/coach/CoachTexts.h"
#include "ui/coach/DrillWindow.h"
#include "ui/coach/HistoryModel.h"
#include "ui/coach/HistoryReader.h"
#include "ui/coach/ReviewWindow.h"
#include "ui/coach/TrendGraph.h"
#include "ui/platform/Announce.h"
#include "ui/platform/Appearing.h"
#include "ui/platform/Look.h"
#include "ui/platform/Placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QProgressBar>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <numeric>

namespace coach_view {

namespace {

constexpr QSize InitialSize{960, 700};
constexpr int GraphHeight = 220;
constexpr int TextPixels = 16;
// The recent games whose mean total is set against the whole history's,
// and the two spans over which skill is measured besides the whole.
constexpr std::size_t RecentGames = 10;
constexpr std::size_t SkillSpans[] = {10, 50};
// The span whose level the summary names: long enough not to swing with a
// game or two.
constexpr std::size_t LevelSpan = 50;
// How many of the latest games the graph draws, the player's to widen; 0
// for all.
constexpr std::size_t GraphSpans[] = {50, 200, 1000, 0};
// The rolling mean the graph draws through the games: over more games when
// it draws many, so that it stays a line.
constexpr std::size_t ShortTrend = 10;
constexpr std::size_t LongTrend = 50;
constexpr std::size_t LongTrendFrom = 200;
constexpr int FiguresHeight = 150;
// The file's name is cut to fit, whole in its tool tip.
constexpr int FileColumnLeast = 40;

// The worst class among a game's choices, the colour of its cost.
coach::DecisionClass worstClass(const coach::ReviewSummary& review)
{
    // The index is tested before it is lowered, so the unsigned i stops at 0 without wrapping.
    // With counts of 5, 0, 2, 0 in four classes the search from the top returns class 2. A game
    // with no counted choice falls through to Exact.
    for (std::size_t i = coach::DecisionClassCount; i-- > 0;)
        if (review.classCounts[i] > 0)
            return static_cast<coach::DecisionClass>(i);
    return coach::DecisionClass::Exact;
}

double meanTotal(std::vector<coach::GameSummary>::const_iterator first,
                 std::vector<coach::GameSummary>::const_iterator last)
{
    // The range must hold at least one game, as its length is the divisor below; summaryText()
    // checks this first. The start value 0.0 keeps the sum a double.
    const double sum = std::accumulate(first, last, 0.0,
                                       [](double total, const coach::GameSummary& game) { return total + game.finalTotal; });
    return sum / static_cast<double>(std::distance(first, last));
}

// Wide enough for the header and for the widest text the column shows, as
// the style lays a cell's text out, within a margin each side: at 800
// pixels every column but the file's reads whole, and the file's name is
// whole in its tool tip.
int columnWidth(const QTableView& view, int column, const QString& widest)
{
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return std::max(view.horizontalHeader()->sectionSizeHint(column),
                    QFontMetrics(view.font()).horizontalAdvance(widest) + 2 * margin + 1);
}

// The widest text of a column, to measure it by: measuring ten thousand
// rows would take longer than reading them. Nought is the widest figure.
QString widestText(int column)
{
    switch (column) {
    case HistoryModel::DateColumn:
        return QLocale().toString(QDateTime(QDate(2000, 10, 20), QTime(20, 0)), QLocale::ShortFormat);
    case HistoryModel::TotalColumn: return QStringLiteral("000");
    case HistoryModel::TurnsColumn: return QStringLiteral("10, unfinished");
    case HistoryModel::LuckColumn: return QStringLiteral("+000.00");
    case HistoryModel::ParMinusCostColumn:
    case HistoryModel::CostColumn: return QStringLiteral("000.00");
    case HistoryModel::PerUnforcedColumn: return QStringLiteral("00.00");
    case HistoryModel::AccuracyColumn: return QStringLiteral("100.0%");
    case HistoryModel::ClassesColumn: return QStringLiteral("00/0/00/00");
    default: return QStringLiteral("hidden");
    }
}

// The records left out, and an index left unused, in lines to show.
QStringList problemsOf(const coach::History& history)
{
    QStringList messages;
    for (const coach::RecordError& unreadable : history.unreadable)
        messages << unreadable.message();
    QStringList problems = firstProblems(messages);
    if (!problems.isEmpty())
        problems.prepend(history.unreadable.size() == 1
                             ? QStringLiteral("A record could not be read and was left out:")
                             : QStringLiteral("%1 records could not be read and were left out:")
                                   .arg(history.unreadable.size()));
    if (history.indexUnused)
        problems << history.indexUnused->message();
    return problems;
}

// "the last 10 games", "all 240 games", "the one game"; a span of 0 is all
// of them.
QString spanText(std::size_t span, std::size_t games)
{
    const bool all = span == 0 || span >= games;
    if (all && games == 1)
        return QStringLiteral("the one game");
    const std::size_t count = all ? games : span;
    const QString noun = count == 1 ? QStringLiteral("game") : QStringLiteral("games");
    return all ? QStringLiteral("all %1 %2").arg(count).arg(noun) : QStringLiteral("the last %1 %2").arg(count).arg(noun);
}

// A span as a row of a table heads it: "Last 10", "All 240"; its games by name for the ear.
QTableWidgetItem* spanHeading(std::size_t span, std::size_t games)
{
    const bool all = span == 0 || span >= games;
    QTableWidgetItem* const heading =
        tableCell(all ? QStringLiteral("All %1").arg(games) : QStringLiteral("Last %1").arg(span));
    heading->setData(Qt::AccessibleTextRole, capitalised(spanText(span, games)));
    return heading;
}

// The latest games of a list newest first, as many as the span holds.
std::vector<coach::GameSummary> latest(const std::vector<coach::GameSummary>& newestFirst, std::size_t span)
{
    const std::size_t count = span == 0 ? newestFirst.size() : std::min(span, newestFirst.size());
    return {newestFirst.begin(), newestFirst.begin() + static_cast<std::ptrdiff_t>(count)};
}

// The cells of a row of the skill table, by its columns.
QStringList skillCells(const std::optional<coach::progress::Skill>& skill)
{
    if (!skill)
        return {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
    return {valueText(skill->parMinusCost), valueText(skill->costPerUnforced), accuracyText(skill->accuracy),
            QLatin1String(coach::skillLevelOf(skill->costPerUnforced).name)};
}

// A small table of figures, read by a screen reader as a table.
QTableWidget* figuresTable(QWidget* parent, const QString& name, const QString& accessibleName,
                           const QStringList& headings)
{
    auto* table = new QTableWidget(0, static_cast<int>(headings.size()), parent);
    styleTable(*table, name);
    table->setAccessibleName(accessibleName);
    table->setHorizontalHeaderLabels(headings);
    table->setWordWrap(false);
    table->setFixedHeight(FiguresHeight);
    // Each column as wide as its texts, the last taking what room is left.
    QHeaderView& header = *table->horizontalHeader();
    header.setStretchLastSection(false);
    header.setSectionResizeMode(QHeaderView::ResizeToContents);
    header.setSectionResizeMode(table->columnCount() - 1, QHeaderView::Stretch);
    return table;
}

// A row of a table of figures: what it is of, then its figures.
void fillRow(QTableWidget& table, int row, QTableWidgetItem* heading, const QStringList& figures,
             Qt::Alignment alignment)
{
    if (table.rowCount() <= row)
        table.setRowCount(row + 1);
    table.setItem(row, 0, heading);
    for (int column = 0; column < figures.size(); ++column)
        table.setItem(row, column + 1, tableCell(figures[column], alignment));
}


// The widest leaks per game the table can show: three figures in the
// hundreds for each split, and the boxes of the widest names.
coach::Leaks widestLeaks(const QFontMetrics& metrics)
{
    constexpr double Widest = 999.99;
    coach::Leaks leaks;
    for (auto& split : coach::splitsOf(leaks))
        std::ranges::fill(split.parts, Widest);
    leaks.byBox = {};
    std::array<int, game::SheetBoxCount> boxes{};
    std::iota(boxes.begin(), boxes.end(), 0);
    std::ranges::sort(boxes, std::ranges::greater{},
                      [&](int box) { return metrics.horizontalAdvance(QLatin1String(game::boxName(box))); });
    for (std::size_t rank = 0; rank < coach::Review::CostliestCount; ++rank)
        leaks.byBox[static_cast<std::size_t>(boxes[rank])] = Widest;
    return leaks;
}

// "1 unfinished game is", "3 unfinished games are".
QString unfinishedGames(std::size_t count)
{
    return QStringLiteral("%1 unfinished %2").arg(count).arg(count == 1 ? QStringLiteral("game is")
                                                                       : QStringLiteral("games are"));
}

} // namespace

HistoryWindow::HistoryWindow(const QString& directory, const strategy::StateTable& table, QImage faceSheet,
                             QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_directory{directory}
    , m_stateTable{table}
    , m_faceSheet{std::move(faceSheet)}
    , m_reader{new HistoryReader(table, this)}
{
    QVBoxLayout* const layout =
        makeCoachPage(*this, QStringLiteral("History"), QStringLiteral("History of the coached games"), 6);
    m_summary = textLabel(this, QStringLiteral("Summary"));
    m_problems = textLabel(this, QStringLiteral("Problems"));
    platform::setColor(m_problems, QPalette::WindowText, palette::HelpHeadingColor);
    m_problems->hide();
    layout->addWidget(m_summary);
    addProgress(*layout);
    layout->addWidget(m_problems);

    addGraph(*layout);
    addFigures(*layout);
    addTable(*layout);
    addFoot(*addPageFoot(*this));
    // As wide as the widest leaks a history can show, which are known only
    // once the games are read: a window grown then would race the window
    // manager's frame. With room for the page's scroll bar, which the
    // progress may call for while the records are read: without it, the page
    // would be narrowed for the bar, stack its figures, and keep the bar for
    // their height.
    showLeaksOf(widestLeaks(m_leaks->fontMetrics()), spanText(GraphSpans[2], GraphSpans[2] + 1));
    resize(wholePageSize(*this, InitialSize.width()).expandedTo(InitialSize));
    showLeaks();

    connect(m_reader, &HistoryReader::progressed, this, &HistoryWindow::showProgress);
    connect(m_reader, &HistoryReader::finished, this, &HistoryWindow::showRead);
    connect(m_reader, &HistoryReader::failed, this, &HistoryWindow::showUnlisted);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    connect(m_table, &QTableView::activated, this,
            [this](const QModelIndex& index) { openReview(sourceRow(index.row())); });
    connect(m_open, &QPushButton::clicked, this, [this] { openReview(currentRow()); });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showCurrent(sourceRow(current.row())); });
    connect(m_graph, &TrendGraph::stepChosen, this, [this](int step) {
        const int row = m_rowOfStep[static_cast<std::size_t>(step)];
        chooseRow(*m_table, viewRow(row));
        showCurrent(row);
    });

    reload();
    platform::tellScreenReadersWhatAppears(*this);
}

// Defined here, where ReviewWindow is a complete type: the unique_ptr must be able to delete it,
// and the header only declares the class.
HistoryWindow::~HistoryWindow() = default;

// Until the records are read: how many of them, as a bar that a screen
// reader reads too.
void HistoryWindow::addProgress(QVBoxLayout& layout)
{
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setAccessibleName(QStringLiteral("Reading the recorded games"));
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 0);
    layout.addWidget(m_progress);
}

// The graph, and above it how many of the latest games it draws.
void HistoryWindow::addGraph(QVBoxLayout& layout)
{
    auto* span = new QHBoxLayout;
    QLabel* const caption = textLabel(this, QStringLiteral("GraphSpanCaption"));
    caption->setText(QStringLiteral("The graph draws"));
    caption->setWordWrap(false);
    m_graphSpan = new QComboBox(this);
    m_graphSpan->setObjectName(QStringLiteral("GraphSpan"));
    m_graphSpan->setAccessibleName(QStringLiteral("Games the graph draws"));
    m_graphSpan->setFont(platform::comicItalic(TextPixels));
    for (const std::size_t games : GraphSpans)
        m_graphSpan->addItem(games == 0 ? QStringLiteral("all the games") : QStringLiteral("the last %1 games").arg(games));
    caption->setBuddy(m_graphSpan);
    connect(m_graphSpan, &QComboBox::currentIndexChanged, this, [this] {
        showGraph();
        listGames();
    });
    span->addWidget(caption);
    span->addWidget(m_graphSpan);
    span->addStretch(1);
    layout.addLayout(span);

    m_graph = new TrendGraph(this);
    m_graph->setObjectName(QStringLiteral("Graph"));
    m_graph->setAccessibleName(QStringLiteral("Totals of the recorded games over time"));
    m_graph->setFixedHeight(GraphHeight);
    layout.addWidget(m_graph);
}

// The measures of skill beside where the points went: the figures that luck
// does not move.
void HistoryWindow::addFigures(QVBoxLayout& layout)
{
    m_figures = new SideBySideOrStacked(this, 6);
    m_skill = figuresTable(this, QStringLiteral("Skill"), QStringLiteral("Skill, apart from the luck of the dice"),
                           {QStringLiteral("Skill"), QStringLiteral("Par \u2212 cost"), QStringLiteral("Per unforced"),
                            QStringLiteral("Accuracy"), QStringLiteral("Level")});
    for (const auto& [column, spoken] : {std::pair{1, QStringLiteral("Par minus cost")},
                                         std::pair{2, QStringLiteral("Cost per unforced decision")}}) {
        m_skill->horizontalHeaderItem(column)->setData(Qt::AccessibleTextRole, spoken);
        m_skill->horizontalHeaderItem(column)->setToolTip(spoken);
    }
    m_leaks = figuresTable(this, QStringLiteral("Leaks"), QStringLiteral("Biggest leaks: where the points went"),
                           {QStringLiteral("Leaks, per game"), QStringLiteral("Where the points went")});
    for (QTableWidget* const table : {m_skill, m_leaks})
        m_figures->add(table, [table] { return wholeWidth(*table); });
    layout.addWidget(m_figures);
}

// A model and a view: ten thousand games are rows the view draws as they show.
void HistoryWindow::addTable(QVBoxLayout& layout)
{
    m_model = new HistoryModel({}, this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(HistoryModel::SortRole);
    m_table = new QTableView(this);
    m_table->setModel(m_sorted);
    styleTable(*m_table, QStringLiteral("Games"));
    m_table->setAccessibleName(QStringLiteral("Recorded games"));
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Newest first, as read, until the player sorts by a column. The order
    // is told in the summary rather than by an arrow in the heading, which
    // would take room from every column.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::DescendingOrder);
    m_table->setSortingEnabled(true);
    m_table->horizontalHeader()->setSortIndicatorShown(false);
    connect(m_table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] {
        showSummary(summaryText());
        platform::announce(this, m_summary->text());
    });
    for (int column = 0; column < HistoryModel::FileColumn; ++column)
        m_table->setColumnWidth(column, columnWidth(*m_table, column, widestText(column)));
    // The file's name takes what the others leave, however little.
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setSectionResizeMode(HistoryModel::FileColumn, QHeaderView::Stretch);
    m_table->horizontalHeader()->setMinimumSectionSize(FileColumnLeast);
    layout.addWidget(m_table, 1);
}

// The switch that lists the unfinished games or leaves them out, and the button.
void HistoryWindow::addFoot(QHBoxLayout& foot)
{
    m_listUnfinished = new QCheckBox(QStringLiteral("List the unfinished games"), this);
    m_listUnfinished->setObjectName(QStringLiteral("ListUnfinished"));
    m_listUnfinished->setFont(platform::comicItalic(TextPixels));
    m_listUnfinished->setChecked(true);
    connect(m_listUnfinished, &QCheckBox::toggled, this, [this] {
        listGames();
        platform::announce(this, m_summary->text());
    });
    m_practise = pageButton(this, QStringLiteral("PractiseMistakes"), QStringLiteral("Practise my mistakes"), TextPixels);
    connect(m_practise, &QPushButton::clicked, this, &HistoryWindow::openDrill);
    m_open = pageButton(this, QStringLiteral("OpenReview"), QStringLiteral("Open the review"), TextPixels);
    foot.addWidget(m_listUnfinished);
    foot.addStretch(1);
    foot.addWidget(m_practise);
    foot.addWidget(m_open);
}

void HistoryWindow::openDrill()
{
    if (m_drill) {
        m_drill->startSession();
    } else {
        m_drill = std::make_unique<DrillWindow>(m_directory, coach::deckFileFor(m_directory), m_stateTable,
                                                m_faceSheet, &m_deckCache);
        fitOnScreen(*m_drill, this);
    }
    m_drill->show();
    m_drill->raise();
    m_drill->activateWindow();
}

void HistoryWindow::reload()
{
    m_deckCache.readAhead(coach::deckFileFor(m_directory));
    showSummary(QStringLiteral("Reading the recorded games..."));
    m_progress->setRange(0, 0);
    m_progress->show();
    m_reader->read(m_directory);
}

bool HistoryWindow::isReading() const
{
    return m_reader->isReading();
}

void HistoryWindow::closeEvent(QCloseEvent* event)
{
    m_reader->stop();
    m_progress->hide();
    QWidget::closeEvent(event);
}

void HistoryWindow::showProgress(qsizetype read, qsizetype toRead)
{
    m_progress->setRange(0, static_cast<int>(toRead));
    m_progress->setValue(static_cast<int>(read));
    showSummary(QStringLiteral("Reading the recorded games: %1 of %2...").arg(read).arg(toRead));
}

void HistoryWindow::showRead(const coach::History& history)
{
    m_history = history;
    m_unlisted = false;
    showHistory(problemsOf(m_history));
}

void HistoryWindow::showUnlisted(const QString& message)
{
    m_history = {};
    m_unlisted = true;
    showHistory({message});
}

// The history just read, or the folder's failure, in every part of the window.
void HistoryWindow::showHistory(const QStringList& problems)
{
    showProblems(problems);
    showGraph();
    showSkill();
    listGames();
    m_progress->hide();
    // A screen reader said what the window held as it opened: while it is
    // open, it is told what it holds now.
    if (isActiveWindow())
        platform::announce(this, m_summary->text());
    emit historyShown();
}

std::size_t HistoryWindow::graphedGames() const
{
    const std::size_t span = GraphSpans[static_cast<std::size_t>(std::max(m_graphSpan->currentIndex(), 0))];
    return span == 0 ? m_history.games.size() : std::min(span, m_history.games.size());
}

// The latest finished games, from the oldest to the newest, with the rolling
// mean of their par less their cost through them; and the leaks of the same
// games.
void HistoryWindow::showGraph()
{
    const std::size_t drawn = graphedGames();
    const std::size_t trend = drawn > LongTrendFrom ? LongTrend : ShortTrend;
    const std::vector<coach::GameSummary> oldestFirst(m_history.games.rbegin(), m_history.games.rend());
    const std::vector<std::optional<coach::progress::Skill>> rolling = coach::progress::rollingSkill(oldestFirst, trend);
    std::vector<TrendPoint> points;
    points.reserve(drawn);
    for (std::size_t at = oldestFirst.size() - drawn; at < oldestFirst.size(); ++at) {
        const coach::GameSummary& game = oldestFirst[at];
        const coach::ReviewSummary review = game.review.value_or(coach::ReviewSummary{});
        std::optional<double> mean;
        if (rolling[at])
            mean = rolling[at]->parMinusCost;
        points.push_back({static_cast<double>(game.finalTotal), review.luck, review.cost,
                          classColor(worstClass(review)), mean});
    }
    m_graph->setSeries(std::move(points), coach::Valuation(m_stateTable).parOfNewGame());
    // A game's cost takes the colour of its worst choice.
    std::vector<TrendKey> keys = classKeys(QStringLiteral("par"));
    keys.insert(keys.begin() + 1, {palette::TrendLineColor, QStringLiteral("par \u2212 cost, mean of %1").arg(trend)});
    m_graph->setKeys(std::move(keys));
    showLeaks();
}

// Over the last 10 and 50 games and all of them: the measures that luck
// does not move, with the level they make. A span that holds every game
// would repeat the row of all of them, so it has none.
void HistoryWindow::showSkill()
{
    const std::vector<coach::GameSummary>& games = m_history.games;
    int row = 0;
    for (const std::size_t span : SkillSpans)
        if (span < games.size())
            fillRow(*m_skill, row++, spanHeading(span, games.size()),
                    skillCells(coach::progress::skillOf(latest(games, span))), Qt::AlignRight);
    fillRow(*m_skill, row, spanHeading(0, games.size()), skillCells(coach::progress::skillOf(games)), Qt::AlignRight);
    m_skill->setRowCount(row + 1);
    // The level is a word, not a figure.
    for (row = 0; row < m_skill->rowCount(); ++row)
        m_skill->item(row, m_skill->columnCount() - 1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_figures->rearrange();
}

// Where the points of the games the graph draws went, per game.
void HistoryWindow::showLeaks()
{
    showLeaksOf(coach::progress::leaksPerGame(latest(m_history.games, graphedGames())),
                spanText(graphedGames(), m_history.games.size()));
}

void HistoryWindow::showLeaksOf(const coach::Leaks& perGame, const QString& games)
{
    const struct
    {
        const char* what;
        QString figures;
    } lines[] = {
        {"By roll", coach::leakPartsText(perGame, coach::LeakSplit::ByRoll)},
        {"By choice", coach::leakPartsText(perGame, coach::LeakSplit::ByKind)},
        {"Bonus race", coach::leakPartsText(perGame, coach::LeakSplit::ByBonusRace)},
        {"Costliest boxes", coach::costliestBoxesText(perGame, coach::Review::CostliestCount)},
    };
    int row = 0;
    for (const auto& line : lines)
        fillRow(*m_leaks, row++, tableCell(QLatin1String(line.what)),
                {line.figures.isEmpty() ? QStringLiteral("-") : line.figures}, Qt::AlignLeft);
    m_leaks->setHorizontalHeaderItem(0, tableCell(capitalised(QStringLiteral("per game, of %1").arg(games))));
    m_figures->rearrange();
}

// The finished games and, unless the player leaves them out, the unfinished
// ones, newest first.
void HistoryWindow::listGames()
{
    const std::vector<coach::GameSummary>& finished = m_history.games;
    const std::vector<coach::GameSummary> none;
    const std::vector<coach::GameSummary>& unfinished = m_listUnfinished->isChecked() ? m_history.unfinished : none;
    std::vector<coach::GameSummary> listed;
    listed.reserve(finished.size() + unfinished.size());
    std::ranges::merge(finished, unfinished, std::back_inserter(listed), coach::newerFirst);

    // The graph draws the latest finished games: the newest is its last step.
    const std::size_t drawn = graphedGames();
    m_stepOfRow.assign(listed.size(), -1);
    m_rowOfStep.assign(drawn, -1);
    int step = static_cast<int>(drawn);
    for (std::size_t row = 0; row < listed.size() && step > 0; ++row)
        if (listed[row].finished) {
            m_stepOfRow[row] = --step;
            m_rowOfStep[static_cast<std::size_t>(step)] = static_cast<int>(row);
        }

    m_model->setGames(std::move(listed));
    m_open->setEnabled(m_model->rowCount() > 0);
    if (m_model->rowCount() > 0)
        m_table->selectRow(viewRow(0));
    showSummary(summaryText());
    showCurrent(currentRow());
}

// A screen reader says the window's description as the window opens.
void HistoryWindow::showSummary(const QString& text)
{
    m_summary->setText(text);
    setAccessibleDescription(text);
}

void HistoryWindow::showProblems(const QStringList& problems)
{
    m_problems->setText(problems.join(u'\n'));
    // Hidden when there is nothing to tell, so that the empty label takes no room in the layout.
    m_problems->setVisible(!problems.isEmpty());
}

QString HistoryWindow::summaryText() const
{
    if (m_unlisted)
        return QStringLiteral("The recorded games cannot be listed.");
    const std::vector<coach::GameSummary>& games = m_history.games;
    QString text;
    if (games.empty()) {
        text = QStringLiteral("No finished game is recorded yet: every game played with the coach is kept here.");
    } else {
        text = QStringLiteral("%1 %2, the newest first. Mean total %3")
                   .arg(games.size())
                   .arg(games.size() == 1 ? QStringLiteral("game") : QStringLiteral("games"))
                   .arg(QString::number(meanTotal(games.begin(), games.end()), 'f', 1));
        if (games.size() > RecentGames)
            text += QStringLiteral("; of the last %1, %2")
                        .arg(RecentGames)
                        .arg(QString::number(meanTotal(games.begin(), games.begin() + RecentGames), 'f', 1));
        text += u'.';
        if (const std::optional<coach::progress::Skill> skill = coach::progress::skillOf(latest(games, LevelSpan)))
            text += QStringLiteral(" Level over %1: %2.")
                        .arg(spanText(LevelSpan, games.size()),
                             QLatin1String(coach::skillLevelOf(skill->costPerUnforced).name));
    }
    if (const int column = m_table->horizontalHeader()->sortIndicatorSection(); column >= 0)
        text += QStringLiteral(" Sorted by %1, %2 first.")
                    .arg(m_model->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString().toLower(),
                         m_table->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder
                             ? QStringLiteral("the lowest")
                             : QStringLiteral("the highest"));
    if (const std::size_t unfinished = m_history.unfinished.size(); unfinished > 0)
        text += m_listUnfinished->isChecked()
                    ? QStringLiteral(" %1 listed too, marked in the Turns column.").arg(unfinishedGames(unfinished))
                    : QStringLiteral(" %1 not listed.").arg(unfinishedGames(unfinished));
    return text;
}

int HistoryWindow::currentRow() const
{
    return sourceRow(m_table->currentIndex().row());
}

int HistoryWindow::sourceRow(int viewRow) const
{
    return viewRow < 0 ? -1 : m_sorted->mapToSource(m_sorted->index(viewRow, 0)).row();
}

int HistoryWindow::viewRow(int sourceRow) const
{
    return sourceRow < 0 ? -1 : m_sorted->mapFromSource(m_model->index(sourceRow, 0)).row();
}

void HistoryWindow::showCurrent(int row)
{
    const bool listed = row >= 0 && row < m_model->rowCount();
    m_graph->setCurrent(listed ? m_stepOfRow[static_cast<std::size_t>(row)] : -1);
    m_graph->setAccessibleDescription(listed ? gameDescription(row) : QString());
    if (listed)
        platform::retellFocused(*m_graph);
}

// "Game 2 of 3, played ...: total 410, par ...", by its step on the graph,
// "Game played ...: total 410, ..." when the graph does not draw it, or of
// an unfinished game "Unfinished game, played ...: 4 turns, 87 points".
QString HistoryWindow::gameDescription(int row) const
{
    const coach::GameSummary& game = m_model->games()[static_cast<std::size_t>(row)];
    const QString played = QLocale().toString(game.started, QLocale::ShortFormat);
    const int step = m_stepOfRow[static_cast<std::size_t>(row)];
    if (!game.finished)
        return QStringLiteral("Unfinished game, played %1: %2 turns, %3 points")
            .arg(played)
            .arg(game.turns)
            .arg(game.finalTotal);
    QString description = step < 0 ? QStringLiteral("Game played %1: total %2").arg(played).arg(game.finalTotal)
                                   : QStringLiteral("Game %1 of %2, played %3: total %4")
                                         .arg(step + 1)
                                         .arg(m_rowOfStep.size())
                                         .arg(played)
                                         .arg(game.finalTotal);
    if (game.review) {
        const coach::ReviewSummary& review = *game.review;
        description += QStringLiteral(", par %1, luck %2, cost %3, par minus cost %4, accuracy %5")
                           .arg(valueText(review.parAtStart), signedText(review.luck), valueText(review.cost),
                                valueText(review.parAtStart - review.cost), accuracyText(review.accuracy));
        if (review.unforced > 0)
            description += QStringLiteral(", cost per unforced decision %1").arg(valueText(review.cost / review.unforced));
    }
    if (step >= 0)
        if (const std::optional<double> trend = m_graph->points()[static_cast<std::size_t>(step)].trend)
            description += QStringLiteral(", rolling mean of par minus cost %1").arg(valueText(*trend));
    if (game.adviceHidden)
        description += QStringLiteral(", advice hidden");
    return description;
}

void HistoryWindow::openReview(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QString file = m_model->games()[static_cast<std::size_t>(row)].file;
    try {
        const coach::GameRecord record = coach::readRecord(file);
        const coach::Valuation valuation(m_stateTable);
        m_review = std::make_unique<ReviewWindow>(coach::reviewOf(record, valuation), record.started, m_stateTable,
                                                  m_faceSheet);
    } catch (const coach::RecordError& error) {
        m_problems->setText(QStringLiteral("The review cannot be opened: %1").arg(error.message()));
        m_problems->show();
        return;
    }
    platform::centreWholly(*m_review, this);
    m_review->show();
    m_review->raise();
    m_review->activateWindow();
}

} // namespace coach_view
