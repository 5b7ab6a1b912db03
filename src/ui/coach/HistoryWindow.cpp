#include "ui/coach/HistoryWindow.h"

#include "ui/Palette.h"
#include "ui/coach/CoachPage.h"
#include "ui/coach/CoachTexts.h"
#include "ui/coach/DrillWindow.h"
#include "ui/coach/HistoryModel.h"
#include "ui/coach/HistoryReader.h"
#include "ui/coach/ReviewWindow.h"
#include "ui/coach/TrendGraph.h"
#include "ui/platform/Announce.h"
#include "ui/platform/Appearing.h"
#include "ui/platform/Button.h"
#include "ui/platform/Look.h"
#include "ui/platform/Placement.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <numeric>

namespace coach_view {

namespace {

constexpr QSize InitialSize{960, 700};
constexpr int GraphHeight = 220;
constexpr int TextPixels = 16;
// How many unreadable records are named; the rest are counted.
constexpr std::size_t ProblemsNamed = 5;
// The recent games whose mean total is set against the whole history's.
constexpr std::size_t RecentGames = 10;

// The worst class among a game's choices, the colour of its cost.
coach::DecisionClass worstClass(const coach::ReviewSummary& review)
{
    for (std::size_t i = coach::DecisionClassCount; i-- > 0;)
        if (review.classCounts[i] > 0)
            return static_cast<coach::DecisionClass>(i);
    return coach::DecisionClass::Exact;
}

double meanTotal(std::vector<coach::GameSummary>::const_iterator first,
                 std::vector<coach::GameSummary>::const_iterator last)
{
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
    case HistoryModel::ParColumn:
    case HistoryModel::CostColumn: return QStringLiteral("000.00");
    case HistoryModel::AccuracyColumn: return QStringLiteral("100.0%");
    default: return QStringLiteral("00");  // a count of choices
    }
}

// The records left out, and an index left unused, in lines to show.
QStringList problemsOf(const coach::History& history)
{
    QStringList problems;
    for (std::size_t i = 0; i < std::min(history.unreadable.size(), ProblemsNamed); ++i)
        problems << history.unreadable[i].message();
    if (history.unreadable.size() > ProblemsNamed)
        problems << QStringLiteral("and %1 more.").arg(history.unreadable.size() - ProblemsNamed);
    if (!problems.isEmpty())
        problems.prepend(history.unreadable.size() == 1
                             ? QStringLiteral("A record could not be read and was left out:")
                             : QStringLiteral("%1 records could not be read and were left out:")
                                   .arg(history.unreadable.size()));
    if (history.indexUnused)
        problems << history.indexUnused->message();
    return problems;
}

bool newerFirst(const coach::GameSummary& a, const coach::GameSummary& b)
{
    return a.started != b.started ? a.started > b.started : a.file > b.file;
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
    resize(InitialSize);
    m_summary = textLabel(this, QStringLiteral("Summary"));
    m_problems = textLabel(this, QStringLiteral("Problems"));
    platform::setColor(m_problems, QPalette::WindowText, palette::HelpHeadingColor);
    m_problems->hide();
    layout->addWidget(m_summary);
    addProgress(*layout);
    layout->addWidget(m_problems);

    addGraph(*layout);
    addTable(*layout);
    addFoot(*addPageFoot(*this));

    connect(m_reader, &HistoryReader::progressed, this, &HistoryWindow::showProgress);
    connect(m_reader, &HistoryReader::finished, this, &HistoryWindow::showRead);
    connect(m_reader, &HistoryReader::failed, this, &HistoryWindow::showUnlisted);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex& index) { openReview(index.row()); });
    connect(m_open, &QPushButton::clicked, this, [this] { openReview(currentRow()); });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showCurrent(current.row()); });
    connect(m_graph, &TrendGraph::stepChosen, this, [this](int step) {
        const int row = m_rowOfStep[static_cast<std::size_t>(step)];
        chooseRow(*m_table, row);
        showCurrent(row);
    });

    reload();
    platform::tellScreenReadersWhatAppears(*this);
}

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

void HistoryWindow::addGraph(QVBoxLayout& layout)
{
    m_graph = new TrendGraph(this);
    m_graph->setObjectName(QStringLiteral("Graph"));
    m_graph->setAccessibleName(QStringLiteral("Totals of the recorded games over time"));
    m_graph->setFixedHeight(GraphHeight);
    // A game's cost takes the colour of its worst choice.
    m_graph->setKeys(classKeys(QStringLiteral("par")));
    layout.addWidget(m_graph);
}

// A model and a view: ten thousand games are rows the view draws as they show.
void HistoryWindow::addTable(QVBoxLayout& layout)
{
    m_model = new HistoryModel({}, this);
    m_table = new QTableView(this);
    m_table->setModel(m_model);
    styleTable(*m_table, QStringLiteral("Games"));
    m_table->setAccessibleName(QStringLiteral("Recorded games"));
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int column = 0; column < HistoryModel::FileColumn; ++column)
        m_table->setColumnWidth(column, columnWidth(*m_table, column, widestText(column)));
    // The file's name takes what the others leave, however little.
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setSectionResizeMode(HistoryModel::FileColumn, QHeaderView::Stretch);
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
    m_practise = new platform::Button(QStringLiteral("Practise my mistakes"), this);
    m_practise->setObjectName(QStringLiteral("PractiseMistakes"));
    m_practise->setFont(platform::comicItalic(TextPixels));
    connect(m_practise, &QPushButton::clicked, this, &HistoryWindow::openDrill);
    m_open = new platform::Button(QStringLiteral("Open the review"), this);
    m_open->setObjectName(QStringLiteral("OpenReview"));
    m_open->setFont(platform::comicItalic(TextPixels));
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
    showProblems(problemsOf(m_history));
    showGraph();
    listGames();
    finishReading();
}

void HistoryWindow::showUnlisted(const QString& message)
{
    m_history = {};
    m_unlisted = true;
    showProblems({message});
    showGraph();
    listGames();
    finishReading();
}

void HistoryWindow::finishReading()
{
    m_progress->hide();
    // A screen reader said what the window held as it opened: while it is
    // open, it is told what it holds now.
    if (isActiveWindow())
        platform::announce(this, m_summary->text());
    emit historyShown();
}

// The finished games run from the oldest to the newest.
void HistoryWindow::showGraph()
{
    std::vector<TrendPoint> points;
    points.reserve(m_history.games.size());
    for (auto game = m_history.games.rbegin(); game != m_history.games.rend(); ++game) {
        const coach::ReviewSummary review = game->review.value_or(coach::ReviewSummary{});
        points.push_back({static_cast<double>(game->finalTotal), review.luck, review.cost,
                          classColor(worstClass(review))});
    }
    m_graph->setSeries(std::move(points), coach::Valuation(m_stateTable).parOfNewGame());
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
    std::ranges::merge(finished, unfinished, std::back_inserter(listed), newerFirst);

    m_stepOfRow.assign(listed.size(), -1);
    m_rowOfStep.assign(finished.size(), -1);
    int step = static_cast<int>(finished.size());
    for (std::size_t row = 0; row < listed.size(); ++row)
        if (listed[row].finished) {
            m_stepOfRow[row] = --step;
            m_rowOfStep[static_cast<std::size_t>(step)] = static_cast<int>(row);
        }

    m_model->setGames(std::move(listed));
    m_open->setEnabled(m_model->rowCount() > 0);
    if (m_model->rowCount() > 0)
        m_table->selectRow(0);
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
    }
    if (const std::size_t unfinished = m_history.unfinished.size(); unfinished > 0)
        text += m_listUnfinished->isChecked()
                    ? QStringLiteral(" %1 listed too, marked in the Turns column.").arg(unfinishedGames(unfinished))
                    : QStringLiteral(" %1 not listed.").arg(unfinishedGames(unfinished));
    return text;
}

int HistoryWindow::currentRow() const
{
    return m_table->currentIndex().row();
}

void HistoryWindow::showCurrent(int row)
{
    const bool listed = row >= 0 && row < m_model->rowCount();
    m_graph->setCurrent(listed ? m_stepOfRow[static_cast<std::size_t>(row)] : -1);
    m_graph->setAccessibleDescription(listed ? gameDescription(row) : QString());
    if (listed)
        platform::retellFocused(*m_graph);
}

// "Game 2 of 3, played ...: total 410, par ...", or of an unfinished game
// "Unfinished game, played ...: 4 turns, 87 points".
QString HistoryWindow::gameDescription(int row) const
{
    const coach::GameSummary& game = m_model->games()[static_cast<std::size_t>(row)];
    const QString played = QLocale().toString(game.started, QLocale::ShortFormat);
    const int step = m_stepOfRow[static_cast<std::size_t>(row)];
    if (step < 0)
        return QStringLiteral("Unfinished game, played %1: %2 turns, %3 points")
            .arg(played)
            .arg(game.turns)
            .arg(game.finalTotal);
    QString description = QStringLiteral("Game %1 of %2, played %3: total %4")
                              .arg(step + 1)
                              .arg(m_rowOfStep.size())
                              .arg(played)
                              .arg(game.finalTotal);
    if (game.review)
        description += QStringLiteral(", par %1, luck %2, cost %3, accuracy %4")
                           .arg(valueText(game.review->parAtStart), signedText(game.review->luck),
                                valueText(game.review->cost), accuracyText(game.review->accuracy));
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
