#include "ui/coach/HistoryModel.h"

#include "ui/coach/CoachTexts.h"

#include <QFileInfo>
#include <QLocale>

namespace coach_view {

HistoryModel::HistoryModel(std::vector<coach::GameSummary> games, QObject* parent)
    : QAbstractTableModel(parent)
    , m_games{std::move(games)}
{
}

void HistoryModel::setGames(std::vector<coach::GameSummary> games)
{
    beginResetModel();
    m_games = std::move(games);
    endResetModel();
}

int HistoryModel::rowCount(const QModelIndex& parent) const
{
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
    case AdviceColumn: return game.adviceHidden ? QStringLiteral("hidden") : QStringLiteral("shown");
    case FileColumn: return QFileInfo(game.file).fileName();
    default: break;
    }
    if (!game.review)
        return QStringLiteral("-");
    const coach::ReviewSummary& review = *game.review;
    switch (column) {
    case ParColumn: return valueText(review.parAtStart);
    case LuckColumn: return signedText(review.luck);
    case CostColumn: return valueText(review.cost);
    case AccuracyColumn: return accuracyText(review.accuracy);
    default: return QString::number(review.classCounts[static_cast<std::size_t>(column - FirstClassColumn)]);
    }
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const coach::GameSummary& game = m_games[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return text(game, index.column());
    case Qt::ToolTipRole: return index.column() == FileColumn ? QVariant(game.file) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(index.column() == DateColumn || index.column() == AdviceColumn
                                               || index.column() == FileColumn
                                       ? Qt::AlignLeft | Qt::AlignVCenter
                                       : Qt::AlignRight | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case DateColumn: return QStringLiteral("Date");
    case TotalColumn: return QStringLiteral("Total");
    case ParColumn: return QStringLiteral("Par");
    case LuckColumn: return QStringLiteral("Luck");
    case CostColumn: return QStringLiteral("Cost");
    case AccuracyColumn: return QStringLiteral("Accuracy");
    case AdviceColumn: return QStringLiteral("Advice");
    case FileColumn: return QStringLiteral("File");
    default:
        return capitalised(
            QLatin1String(coach::bandOf(static_cast<coach::DecisionClass>(section - FirstClassColumn)).plural));
    }
}

} // namespace coach_view
