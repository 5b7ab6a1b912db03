#include "ui/coach/HistoryWindow.h"

#include "ui/Palette.h"
#include "ui/coach/CoachPage.h"
#include "ui/coach/CoachTexts.h"
#include "ui/coach/DrillWindow.h"
#include "ui/coach/HistoryModel.h"
#include "ui/coach/ReviewWindow.h"
#include "ui/coach/TrendGraph.h"
#include "ui/platform/Appearing.h"
#include "ui/platform/Button.h"
#include "ui/platform/Look.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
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

// Wide enough for the header and for the widest text the column shows.
int columnWidth(const QTableView& view, const QString& header, const QString& widest)
{
    const QFontMetrics metrics(view.font());
    return std::max(view.horizontalHeader()->fontMetrics().horizontalAdvance(header),
                    metrics.horizontalAdvance(widest))
           + 18;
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

} // namespace

HistoryWindow::HistoryWindow(const QString& directory, const strategy::StateTable& table, QImage faceSheet,
                             QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_directory{directory}
    , m_stateTable{table}
    , m_faceSheet{std::move(faceSheet)}
{
    QVBoxLayout* const layout =
        makeCoachPage(*this, QStringLiteral("History"), QStringLiteral("History of the coached games"), 6);
    resize(InitialSize);
    m_summary = textLabel(this, QStringLiteral("Summary"));
    m_problems = textLabel(this, QStringLiteral("Problems"));
    platform::setColor(m_problems, QPalette::WindowText, palette::HelpHeadingColor);
    m_problems->hide();
    layout->addWidget(m_summary);
    layout->addWidget(m_problems);

    addGraph(*layout);
    addTable(*layout);
    addButton(*layout);

    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex& index) { openReview(index.row()); });
    connect(m_open, &QPushButton::clicked, this, [this] { openReview(currentRow()); });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showCurrent(current.row()); });
    connect(m_graph, &TrendGraph::stepChosen, this, [this](int step) {
        const int row = m_model->rowCount() - 1 - step;
        chooseRow(*m_table, row);
        showCurrent(row);
    });

    reload();
    platform::tellScreenReadersWhatAppears(*this);
}

HistoryWindow::~HistoryWindow() = default;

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
    // Widths from sample texts: measuring ten thousand rows would take longer than reading them.
    const QString sampleDate = QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
    for (int column = 0; column < HistoryModel::FileColumn; ++column) {
        const QString header = m_model->headerData(column, Qt::Horizontal).toString();
        const QString widest = column == HistoryModel::DateColumn ? sampleDate : QStringLiteral("+888.88");
        m_table->setColumnWidth(column, columnWidth(*m_table, header, widest));
    }
    layout.addWidget(m_table, 1);
}

void HistoryWindow::addButton(QVBoxLayout& layout)
{
    auto* buttons = new QHBoxLayout;
    m_practise = new platform::Button(QStringLiteral("Practise my mistakes"), this);
    m_practise->setObjectName(QStringLiteral("PractiseMistakes"));
    m_practise->setFont(platform::comicItalic(TextPixels));
    connect(m_practise, &QPushButton::clicked, this, &HistoryWindow::openDrill);
    m_open = new platform::Button(QStringLiteral("Open the review"), this);
    m_open->setObjectName(QStringLiteral("OpenReview"));
    m_open->setFont(platform::comicItalic(TextPixels));
    buttons->addWidget(m_practise);
    buttons->addStretch(1);
    buttons->addWidget(m_open);
    layout.addLayout(buttons);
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
    const coach::Valuation valuation(m_stateTable);
    try {
        showHistory(coach::readHistory(m_directory, &valuation));
    } catch (const coach::RecordError& error) {
        showHistory({});
        m_summary->setText(QStringLiteral("The recorded games cannot be listed."));
        setAccessibleDescription(m_summary->text());
        showProblems({error.message()});
    }
}

void HistoryWindow::showProblems(const QStringList& problems)
{
    m_problems->setText(problems.join(u'\n'));
    m_problems->setVisible(!problems.isEmpty());
}

void HistoryWindow::showHistory(coach::History history)
{
    m_summary->setText(summaryText(history));
    // A screen reader says the window's description as the window opens.
    setAccessibleDescription(m_summary->text());
    showProblems(problemsOf(history));

    // The graph runs from the oldest game to the newest.
    std::vector<TrendPoint> points;
    points.reserve(history.games.size());
    for (auto game = history.games.rbegin(); game != history.games.rend(); ++game) {
        const coach::ReviewSummary review = game->review.value_or(coach::ReviewSummary{});
        points.push_back({static_cast<double>(game->finalTotal), review.luck, review.cost,
                          classColor(worstClass(review))});
    }
    m_graph->setSeries(std::move(points), coach::Valuation(m_stateTable).parOfNewGame());

    m_model->setGames(std::move(history.games));
    m_open->setEnabled(m_model->rowCount() > 0);
    if (m_model->rowCount() > 0)
        m_table->selectRow(0);
    showCurrent(currentRow());
}

QString HistoryWindow::summaryText(const coach::History& history) const
{
    const std::vector<coach::GameSummary>& games = history.games;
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
    if (history.unfinished > 0)
        text += QStringLiteral(" %1 unfinished %2 not listed.")
                    .arg(history.unfinished)
                    .arg(history.unfinished == 1 ? QStringLiteral("game is") : QStringLiteral("games are"));
    return text;
}

int HistoryWindow::currentRow() const
{
    return m_table->currentIndex().row();
}

void HistoryWindow::showCurrent(int row)
{
    const int count = m_model->rowCount();
    if (row < 0 || row >= count) {
        m_graph->setCurrent(-1);
        m_graph->setAccessibleDescription(QString());
        return;
    }
    m_graph->setCurrent(count - 1 - row);
    const coach::GameSummary& game = m_model->games()[static_cast<std::size_t>(row)];
    QString description = QStringLiteral("Game %1 of %2, played %3: total %4")
                              .arg(count - row)
                              .arg(count)
                              .arg(QLocale().toString(game.started, QLocale::ShortFormat))
                              .arg(game.finalTotal);
    if (game.review)
        description += QStringLiteral(", par %1, luck %2, cost %3, accuracy %4")
                           .arg(valueText(game.review->parAtStart), signedText(game.review->luck),
                                valueText(game.review->cost), accuracyText(game.review->accuracy));
    if (game.adviceHidden)
        description += QStringLiteral(", advice hidden");
    m_graph->setAccessibleDescription(description);
    platform::retellFocused(*m_graph);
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
    m_review->show();
    m_review->raise();
    m_review->activateWindow();
}

} // namespace coach_view
