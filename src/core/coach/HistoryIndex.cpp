#include "core/coach/HistoryIndex.h"

#include "core/game/Sheet.h"
#include "core/runtime/SafeFile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace coach::history_index {

namespace {

constexpr quint32 Magic = 0x564d4849;  // "VMHI"
// 2: the reviews' measures of skill, over unforced decisions; 3: whether
// each game's advice was hidden.
constexpr quint32 Version = 3;
// More entries than any folder of records holds: a damaged count.
constexpr quint32 MostEntries = 10'000'000;
// An entry takes about a hundred bytes: room for hundreds of thousands of
// games, and a bound on what is read of a file that is no index.
constexpr qint64 LargestIndexBytes = 64 << 20;

enum class Kind : quint8 { Game, Damaged };

// An index whose bytes hold what no record can: it is rebuilt.
struct Damaged
{
};

void write(QDataStream& out, const GameSummary& game)
{
    out << game.started << game.ended << game.finished << qint32(game.finalTotal) << qint32(game.turns)
        << game.adviceHidden << game.review.has_value();
    if (!game.review)
        return;
    const ReviewSummary& review = *game.review;
    out << review.parAtStart << review.luck << review.cost << review.accuracy;
    for (const int count : review.classCounts)
        out << qint32(count);
    out << qint32(review.unforced);
    for (const auto& split : splitsOf(review.leaks))
        for (const double figure : split.parts)
            out << figure;
}

// The index is checked as a record is: it may have been damaged, or
// written by hand, since the records it lists were read.
void check(const GameSummary& game)
{
    const bool sound = game.started.isValid() && game.ended.isValid() && game.turns >= 0
                       && game.turns <= game::SheetBoxCount && game.finished == (game.turns == game::SheetBoxCount)
                       && game.finalTotal >= 0;
    if (!sound || (game.review && summaryProblem(*game.review, game.finished, game.finalTotal, std::nullopt)))
        throw Damaged{};
}

GameSummary readGame(QDataStream& in)
{
    GameSummary game;
    qint32 finalTotal = 0;
    qint32 turns = 0;
    bool reviewed = false;
    in >> game.started >> game.ended >> game.finished >> finalTotal >> turns >> game.adviceHidden >> reviewed;
    game.finalTotal = finalTotal;
    game.turns = turns;
    if (reviewed) {
        ReviewSummary review;
        in >> review.parAtStart >> review.luck >> review.cost >> review.accuracy;
        for (int& count : review.classCounts) {
            qint32 stored = 0;
            in >> stored;
            count = stored;
        }
        qint32 unforced = 0;
        in >> unforced;
        review.unforced = unforced;
        for (const auto& split : splitsOf(review.leaks))
            for (double& figure : split.parts)
                in >> figure;
        game.review = review;
    }
    if (in.status() == QDataStream::Ok)
        check(game);
    return game;
}

QString indexFile(const QString& directory)
{
    return QDir(directory).filePath(QLatin1String(FileName));
}

// The stamp of the regular file at the name in the folder, a link followed;
// nothing when something else stands there, or nothing can be looked at.
std::optional<Stamp> stampAt(int directory, const QByteArray& name)
{
    struct stat status {};
    if (::fstatat(directory, name.constData(), &status, 0) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return Stamp{static_cast<qint64>(status.st_size),
                 static_cast<qint64>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// A name that does not come back the same from text cannot be opened again
// by the name the history gives it.
bool isTextName(const QByteArray& name)
{
    return QFile::encodeName(QFile::decodeName(name)) == name;
}

// Why a name of the folder is no record to read, in the words of the reader
// of records, which looks at what stands there before it opens anything.
RecordError notARecord(const QString& file, const QByteArray& name)
{
    if (!isTextName(name))
        return RecordError{file, QStringLiteral("cannot be read (its file name is not valid UTF-8)")};
    try {
        readRecord(file);
    } catch (const RecordError& error) {
        return error;
    }
    return RecordError{file, QStringLiteral("changed while its folder was listed")};
}

[[noreturn]] void cannotList(const QString& directory, int errorNumber)
{
    throw RecordError{directory, QStringLiteral("the folder of records cannot be listed (%1)")
                                     .arg(QString::fromLocal8Bit(std::strerror(errorNumber)))};
}

} // namespace

std::optional<Stamp> stampOf(const QString& file)
{
    return stampAt(AT_FDCWD, QFile::encodeName(file));
}

Listing listRecords(const QString& directory)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(QFile::encodeName(directory).constData()), &::closedir);
    if (!folder) {
        if (errno == ENOENT)
            return {};
        cannotList(directory, errno);
    }
    const QDir dir(directory);
    Listing listing;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder.get());
        if (!entry && errno != 0)
            cannotList(directory, errno);
        if (!entry)
            break;
        const QByteArray name(entry->d_name);
        if (!name.endsWith(".json"))
            continue;
        const QString decoded = QFile::decodeName(name);
        const std::optional<Stamp> stamp = stampAt(::dirfd(folder.get()), name);
        if (stamp && isTextName(name))
            listing.records.push_back({decoded, *stamp});
        else
            listing.others.push_back(notARecord(dir.filePath(decoded), name));
    }
    return listing;
}

QByteArray encode(const Index& index)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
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
    return bytes;
}

Index decode(QByteArrayView bytes)
{
    const QByteArray held = bytes.toByteArray();
    QDataStream in(held);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint32 version = 0;
    quint32 count = 0;
    in >> magic >> version >> count;
    if (magic != Magic || version != Version || count > MostEntries)
        return {};
    Index index;
    try {
        for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            QString name;
            Entry entry;
            quint8 kind = 0;
            in >> name >> entry.stamp.size >> entry.stamp.modified >> kind;
            if (kind == static_cast<quint8>(Kind::Game)) {
                entry.read = readGame(in);
            } else if (kind == static_cast<quint8>(Kind::Damaged)) {
                QString problem;
                in >> problem;
                entry.read = problem;
            } else {
                return {};
            }
            index.insert(name, std::move(entry));
        }
    } catch (const Damaged&) {
        return {};
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return {};
    return index;
}

std::optional<RecordError> unusable(const QString& directory)
{
    const QString file = indexFile(directory);
    try {
        const runtime::FileKind kind = runtime::kindAt(file);
        if (kind == runtime::FileKind::Missing || kind == runtime::FileKind::Regular)
            return std::nullopt;
        return RecordError{file, QStringLiteral("left as it is and not used (%1)").arg(runtime::notAFileReason(kind))};
    } catch (const runtime::FileFailure& failure) {
        return RecordError{file, QStringLiteral("left as it is and not used (%1)").arg(failure.reason())};
    }
}

Index load(const QString& directory)
{
    try {
        const std::optional<QByteArray> bytes = runtime::readRegularFile(indexFile(directory), LargestIndexBytes);
        return bytes ? decode(*bytes) : Index{};
    } catch (const runtime::FileFailure&) {
        return {};
    }
}

void save(const QString& directory, const Index& index)
{
    try {
        runtime::replaceFile(indexFile(directory), encode(index));
    } catch (const runtime::FileFailure&) {
    }
}

} // namespace coach::history_index
