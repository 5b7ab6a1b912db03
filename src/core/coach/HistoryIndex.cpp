#include "core/coach/HistoryIndex.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace coach::history_index {

namespace {

constexpr quint32 Magic = 0x564d4849;  // "VMHI"
constexpr quint32 Version = 1;
// More entries than any folder of records holds: a damaged count.
constexpr quint32 MostEntries = 10'000'000;

enum class Kind : quint8 { Game, Damaged };

void write(QDataStream& out, const GameSummary& game)
{
    out << game.started << game.ended << game.finished << qint32(game.finalTotal) << qint32(game.turns)
        << game.review.has_value();
    if (!game.review)
        return;
    const ReviewSummary& review = *game.review;
    out << review.parAtStart << review.luck << review.cost << review.accuracy;
    for (const int count : review.classCounts)
        out << qint32(count);
}

GameSummary readGame(QDataStream& in)
{
    GameSummary game;
    qint32 finalTotal = 0;
    qint32 turns = 0;
    bool reviewed = false;
    in >> game.started >> game.ended >> game.finished >> finalTotal >> turns >> reviewed;
    game.finalTotal = finalTotal;
    game.turns = turns;
    if (!reviewed)
        return game;
    ReviewSummary review;
    in >> review.parAtStart >> review.luck >> review.cost >> review.accuracy;
    for (int& count : review.classCounts) {
        qint32 stored = 0;
        in >> stored;
        count = stored;
    }
    game.review = review;
    return game;
}

QString indexFile(const QString& directory)
{
    return QDir(directory).filePath(QLatin1String(FileName));
}

} // namespace

std::vector<ListedFile> listRecords(const QString& directory)
{
    namespace fs = std::filesystem;
    std::vector<ListedFile> files;
    std::error_code error;
    for (fs::directory_iterator entry(QFile::encodeName(directory).toStdString(), error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() != ".json" || !entry->is_regular_file(error))
            continue;
        const auto size = entry->file_size(error);
        const auto modified = entry->last_write_time(error);
        if (error)
            continue;
        files.push_back({QFile::decodeName(entry->path().filename().c_str()),
                         {static_cast<qint64>(size), static_cast<qint64>(modified.time_since_epoch().count())}});
    }
    return files;
}

Index load(const QString& directory)
{
    QFile file(indexFile(directory));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint32 version = 0;
    quint32 count = 0;
    in >> magic >> version >> count;
    if (magic != Magic || version != Version || count > MostEntries)
        return {};
    Index index;
    index.reserve(static_cast<qsizetype>(count));
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString name;
        Entry entry;
        quint8 kind = 0;
        in >> name >> entry.stamp.size >> entry.stamp.modified >> kind;
        if (kind == static_cast<quint8>(Kind::Game)) {
            entry.read = readGame(in);
        } else {
            QString problem;
            in >> problem;
            entry.read = problem;
        }
        index.insert(name, std::move(entry));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return {};
    return index;
}

void save(const QString& directory, const Index& index)
{
    QSaveFile file(indexFile(directory));
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_0);
    out << Magic << Version << quint32(index.size());
    for (auto entry = index.cbegin(); entry != index.cend(); ++entry) {
        out << entry.key() << entry->stamp.size << entry->stamp.modified;
        if (const GameSummary* game = std::get_if<GameSummary>(&entry->read)) {
            out << static_cast<quint8>(Kind::Game);
            write(out, *game);
        } else {
            out << static_cast<quint8>(Kind::Damaged) << std::get<QString>(entry->read);
        }
    }
    if (out.status() == QDataStream::Ok)
        file.commit();
}

} // namespace coach::history_index
