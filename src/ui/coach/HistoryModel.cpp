/*
 * Turns the recorded games, held as a list, into cells and headings for a table view. A view asks
 * for a cell by index and role, and the same game then yields a shown text, a key to sort by or
 * words for a screen reader. Texts and keys are worked out anew at each request, so replacing the
 * list, followed by a reset, is enough to bring the table up to date. Columns that need a review
 * come second in both lookups, after a check that the game has one.
 */
#include "ui/coach/HistoryModel.h"

#include "ui/coach/CoachTexts.h"

#include <QFileInfo>
#include <QLocale>

#include <limits>

namespace coach_view {

namespace {

// A column's heading as it shows, as a screen reader and the tool tip name
// it, and where its cells lie.
struct ColumnDesign
{
    const char16_t* heading;
    const char16_t* spoken;
    Qt::Alignment alignment;
};

constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

// Indexed by the column's number, so the entries must keep the order of the Column enum: a column
// moved or added there must move or be added here too.
constexpr ColumnDesign Columns[HistoryModel::ColumnCount] = {
    {u"Date", u"Date", Left},
    {u"Total", u"Total", Right},
    {u"Par \u2212\ncost", u"Par minus cost", Right},
    {u"Turns", u"Turns", Left},
    {u"Luck", u"Luck", Right},
    {u"Cost", u"Cost", Right},
    {u"Cost per\nunforced", u"Cost per unforced decision", Right},
    {u"Accuracy", u"Accuracy", Right},
    {u"Classes\nE/I/M/B", u"Choices by class: exact, inaccuracies, mistakes, blunders", Right},
    {u"Advice", u"Advice", Left},
    {u"File", u"File", Left},
};

// "31/2/6/4": the choices of each class, the cheapest first.
QString classCountsCell(const coach::ClassCounts& counts)
{
    QStringList parts;
    for (const int count : counts)
        parts << QString::number(count);
    return parts.join(u'/');
}

// The costly choices weigh most: blunders, then mistakes, then inaccuracies.
int classCountsKey(const coach::ClassCounts& counts)
{
    // Each class takes two decimal digits: 31/2/6/4 grows from 4 to 406, 40602 and 4060231. The
    // order holds while each count stays below 100, as a larger one carries into the class above
    // it.
    int key = 0;
    for (auto count = counts.rbegin(); count != counts.rend(); ++count)
        key = key * 100 + *count;
    return key;
}

} // namespace

QString turnsText(const coach::GameSummary& game)
{
    const QString turns = QString::number(game.turns);
    return game.finished ? turns : turns + QStringLiteral(", unfinished");
}

HistoryModel::HistoryModel(std::vector<coach::GameSummary> games, QObject* parent)
    : QAbstractTableModel(parent)
    , m_games{std::move(games)}
{
}

void HistoryModel::setGames(std::vector<coach::GameSummary> games)
{
    // The reset makes attached views and proxies drop their indexes and ask for everything again,
    // so a selection must be made anew after it.
    beginResetModel();
    m_games = std::move(games);
    endResetModel();
}

int HistoryModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_games.size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString HistoryModel::text(const coach::GameSummary& game, int column) const
{
    switch (column) {
    case DateColumn: return QLocale().toString(game.started, QLocale::ShortFormat);
    case TotalColumn: return QString::number(game.finalTotal);
    case TurnsColumn: return turnsText(game);
    case AdviceColumn: return game.adviceHidden ? QStringLiteral("hidden") : QStringLiteral("shown");
    case FileColumn: return QFileInfo(game.file).fileName();
    default: break;
    }
    // From here on the columns read the review, which must be present before it is dereferenced.
    if (!game.review)
        return QStringLiteral("-");
    const coach::ReviewSummary& review = *game.review;
    switch (column) {
    case ParMinusCostColumn: return valueText(review.parAtStart - review.cost);
    case LuckColumn: return signedText(review.luck);
    case CostColumn: return valueText(review.cost);
    // Without an unforced decision there is nothing to divide by; a cost of 6 over 12 of them
    // gives 0.5.
    case PerUnforcedColumn: return review.unforced > 0 ? valueText(review.cost / review.unforced) : QStringLiteral("-");
    case AccuracyColumn: return accuracyText(review.accuracy);
    // Only the classes column is left to reach this; a new column without a case of its own would
    // show class counts.
    default: return classCountsCell(review.classCounts);
    }
}

QVariant HistoryModel::sortKey(const coach::GameSummary& game, int column) const
{
    switch (column) {
    // The time itself, since the locale's short text would not sort in order of time.
    case DateColumn: return game.started;
    case TotalColumn: return game.finalTotal;
    case TurnsColumn: return game.turns;
    case AdviceColumn: return game.adviceHidden;
    // The whole path, though the cell shows only the file's name.
    case FileColumn: return game.file;
    default: break;
    }
    // A game never valued sorts below every valued one.
    if (!game.review)
        return QVariant::fromValue(-std::numeric_limits<double>::infinity());
    const coach::ReviewSummary& review = *game.review;
    switch (column) {
    case ParMinusCostColumn: return review.parAtStart - review.cost;
    case LuckColumn: return review.luck;
    case CostColumn: return review.cost;
    // A review without unforced decisions shows "-" but sorts as a cost of nought, level with
    // faultless play.
    case PerUnforcedColumn: return review.unforced > 0 ? review.cost / review.unforced : 0.0;
    case AccuracyColumn: return review.accuracy;
    default: return classCountsKey(review.classCounts);
    }
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const coach::GameSummary& game = m_games[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return text(game, column);
    case SortRole: return sortKey(game, column);
    case Qt::AccessibleTextRole:
        // The counts are told in words of their own, as bare figures between slashes do not say
        // which class each belongs to.
        return column == ClassesColumn && game.review ? coach::classCountsText(game.review->classCounts)
                                                      : spokenText(text(game, column));
    case Qt::ToolTipRole: return column == FileColumn ? QVariant(game.file) : QVariant();
    case Qt::TextAlignmentRole: return QVariant::fromValue(Columns[column].alignment);
    default: return {};
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headings and sections out of range go to the base class, which numbers rows from 1; the
    // check also keeps the lookup in Columns within its bounds.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: return QString::fromUtf16(Columns[section].heading);
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole: return QString::fromUtf16(Columns[section].spoken);
    default: return QAbstractTableModel::headerData(section, orientation, role);
    }
}

} // namespace coach_view
