/*
 * Shows an explanation as a sentence above a table with two columns of figures. The constructor
 * makes a fixed set of rows once, in the order of RowIndex; showExplanation() then rewrites them
 * through setRow() and hides those it has no use for. The heading row must be set first, as the
 * other rows take the spoken names of their columns from it. showWorking() and clear() hide the
 * table, and reading() goes by that to tell whether the rows count.
 */
#include "ui/coach/ExplanationView.h"

#include "ui/Palette.h"
#include "ui/coach/CoachPage.h"
#include "ui/coach/CoachRow.h"
#include "ui/coach/CoachTexts.h"
#include "ui/platform/Look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace coach_view {

namespace {

constexpr int SentencePixels = 14;
constexpr int TablePixels = 13;
// The lines a sentence of three differences takes in the narrowest view;
// their room is kept, so that the window is made tall enough for them.
constexpr int SentenceLines = 3;
// Room for "Next best", and for a figure of a hundred points and more.
constexpr int FigureWidth = 76;

QLabel* cellLabel(QWidget* row, const QString& name, Qt::Alignment alignment)
{
    return rowLabel(row, name, alignment, TablePixels);
}

// The open boxes, those whose expected scores differ most between the two
// choices first; without another choice, those that expect most.
std::vector<int> boxesByDifference(const coach::Explanation& explanation)
{
    const strategy::Breakdown& chosen = explanation.chosen.breakdown;
    const coach::ExplainedChoice* const against = explanation.weighedAgainst();
    // The weight is how far apart the two choices are on a box, whichever is ahead: 22.62 against
    // 29.21 weighs 6.59 and comes before 10.00 against 9.50, which weighs 0.50.
    const auto weight = [&](int box) {
        return against ? std::abs(chosen.boxes[box] - against->breakdown.boxes[box]) : chosen.boxes[box];
    };
    std::vector<int> open;
    for (int box = 0; box < strategy::BoxCount; ++box)
        if (!strategy::isFixed(explanation.position.fixed, box))
            open.push_back(box);
    // Stable, so that boxes of equal weight stay in the order of their numbers.
    std::ranges::stable_sort(open, std::ranges::greater{}, weight);
    return open;
}

QString chanceText(double chance)
{
    // The chance is a fraction of 1: 0.125 becomes "12.5%".
    return QString::number(chance * 100, 'f', 1) + u'%';
}

} // namespace

ExplanationView::ExplanationView(QWidget* parent, const QString& chosenHeading)
    : QWidget(parent)
    , m_chosenHeading{chosenHeading}
{
    setObjectName(QStringLiteral("Explanation"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_sentence = textLabel(this, QStringLiteral("ExplanationSentence"));
    m_sentence->setFont(platform::comicItalic(SentencePixels));
    m_sentence->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_sentence->setMinimumHeight(SentenceLines * m_sentence->fontMetrics().lineSpacing());
    layout->addWidget(m_sentence);

    m_table = new QWidget(this);
    m_table->setObjectName(QStringLiteral("ExplanationTable"));
    auto* rows = new QVBoxLayout(m_table);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // addRow() appends, so the indexes must run in order for m_rows[index] to match RowIndex. Were
    // BoxesShown 3, the boxes would be rows 2 to 4 and the other open boxes row 5.
    for (std::size_t index = 0; index < RowCount; ++index)
        addRow(index == Heading ? palette::TotalColor : index == Bonus ? palette::BonusColor
                                                                       : palette::rowColor(static_cast<int>(index)));
    // The room of its rows is kept while it waits, so that the window
    // keeps its size as the explanation comes.
    keepRoomWhenHidden(*m_table);
    layout->addWidget(m_table);
    clear();
}

void ExplanationView::addRow(QColor background)
{
    Row& row = m_rows.emplace_back();
    row.widget = new RowWidget(m_table);
    row.widget->setAutoFillBackground(true);
    platform::setColor(row.widget, QPalette::Window, background);
    platform::setColor(row.widget, QPalette::WindowText, palette::CoachInkColor);
    row.caption = cellLabel(row.widget, QStringLiteral("Caption"), Qt::AlignLeft);
    row.chosen = cellLabel(row.widget, QStringLiteral("Chosen"), Qt::AlignRight);
    row.against = cellLabel(row.widget, QStringLiteral("Against"), Qt::AlignRight);
    // Each row has a layout of its own, so the columns line up because the figures have a fixed
    // width and the caption takes the rest.
    for (QLabel* const figure : {row.chosen, row.against})
        figure->setFixedWidth(FigureWidth);
    auto* cells = new QHBoxLayout(row.widget);
    cells->setContentsMargins(4, 0, 4, 0);
    cells->setSpacing(4);
    cells->addWidget(row.caption, 1);
    cells->addWidget(row.chosen);
    cells->addWidget(row.against);
    m_table->layout()->addWidget(row.widget);
}

// A row reads as its caption and each figure with its column's heading:
// "VELMOS: 22.62 chosen, 29.21 best".
void ExplanationView::setRow(std::size_t index, const QString& caption, const QString& chosen, const QString& against)
{
    Row& row = m_rows[index];
    // An empty caption takes the row out of use: it loses its object name here and is hidden
    // below, which also keeps it out of reading().
    row.widget->setObjectName(caption.isEmpty() ? QString() : QStringLiteral("Explained%1").arg(index));
    row.caption->setText(caption);
    row.chosen->setText(chosen);
    row.against->setText(against);
    row.widget->setVisible(!caption.isEmpty());
    if (index == Heading)
        return;
    // Each figure is followed by its column's heading in lower case. Without a second figure only
    // the first pair is said.
    QStringList figures{chosen + u' ' + m_rows[Heading].chosen->text().toLower()};
    if (!against.isEmpty())
        figures << against + u' ' + m_rows[Heading].against->text().toLower();
    row.widget->setAccessibleName(spokenText(caption + QStringLiteral(": ") + figures.join(QStringLiteral(", "))));
}

void ExplanationView::showWorking()
{
    m_sentence->setText(QStringLiteral("Working out the explanation..."));
    // The rows keep the figures of the explanation before; hiding the table keeps them from view
    // and out of reading().
    m_table->hide();
}

void ExplanationView::clear()
{
    m_sentence->clear();
    m_table->hide();
}

void ExplanationView::showExplanation(const coach::Explanation& explanation)
{
    const strategy::Position& position = explanation.position;
    const strategy::Breakdown& chosen = explanation.chosen.breakdown;
    const coach::ExplainedChoice* const against = explanation.weighedAgainst();
    // Gives the texts for both columns, the second blank when there is no other choice. The code
    // below can then compute with a default Breakdown in that case without its figures showing.
    const auto points = [&](double mine, double other) {
        return std::pair{valueText(mine), against ? valueText(other) : QString()};
    };
    m_sentence->setText(explanation.chosen.sentence);

    // The address tells whether the other choice is the explanation's own best. Any other choice
    // is headed as the next best, and null leaves the heading blank.
    const QString againstHeading = against == &explanation.best ? QStringLiteral("Best")
                                 : against                      ? QStringLiteral("Next best")
                                                                : QString();
    setRow(Heading, QStringLiteral("Expected points"), m_chosenHeading, againstHeading);
    // Both choices start from the same position, so the two columns share this figure.
    const double soFar = position.numberTotal + position.velmoTotal;
    const auto [chosenSoFar, againstSoFar] = points(soFar, soFar);
    setRow(ScoreSoFar, QStringLiteral("Score so far"), chosenSoFar, againstSoFar);

    const strategy::Breakdown other = against ? against->breakdown : strategy::Breakdown{};
    const std::vector<int> boxes = boxesByDifference(explanation);
    for (std::size_t shown = 0; shown < BoxesShown; ++shown) {
        // Fewer boxes may be open than there are rows for them: with 2 open and 3 rows, the third
        // is given an empty caption and so hidden.
        if (shown >= boxes.size()) {
            setRow(FirstBox + shown, {}, {}, {});
            continue;
        }
        const int box = boxes[shown];
        const auto [mine, theirs] = points(chosen.boxes[box], other.boxes[box]);
        setRow(FirstBox + shown, QLatin1String(game::boxName(box)), mine, theirs);
    }
    const auto rest = [&](const strategy::Breakdown& breakdown) {
        // Sums the boxes after those shown, the same ones for both columns. The min keeps the
        // start within the list: with 2 open boxes and 3 rows it is the end, and the sum is 0.
        return std::accumulate(boxes.begin() + std::min(boxes.size(), std::size_t{BoxesShown}), boxes.end(), 0.0,
                               [&](double sum, int box) { return sum + breakdown.boxes[box]; });
    };
    const auto [chosenRest, againstRest] = points(rest(chosen), rest(other));
    setRow(OtherBoxes, boxes.size() > BoxesShown ? QStringLiteral("Other open boxes") : QString(), chosenRest,
           againstRest);
    const auto [chosenBonus, againstBonus] = points(chosen.bonus(), other.bonus());
    setRow(Bonus, QStringLiteral("Bonus"), chosenBonus, againstBonus);
    for (int band = 0; band < rules::BonusBandCount; ++band)
        setRow(FirstBand + static_cast<std::size_t>(band), QStringLiteral("Chance of ") + coach::bandName(band),
               chanceText(chosen.bandChances[band]), against ? chanceText(other.bandChances[band]) : QString());
    m_table->show();
}

QString ExplanationView::reading() const
{
    // isHidden() asks whether the table itself was hidden, not whether it is on the screen, so the
    // reading is complete even before the window is shown.
    if (m_table->isHidden())
        return m_sentence->text();
    QStringList rows;
    for (std::size_t index = ScoreSoFar; index < RowCount; ++index)
        if (!m_rows[index].widget->isHidden())
            rows << m_rows[index].widget->accessibleName();
    return m_sentence->text() + u' ' + rows.join(QStringLiteral(". "));
}

} // namespace coach_view
