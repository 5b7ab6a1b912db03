// Several copies of the game saving into one high-score file at once, while
// another keeps reading it.
//
// Run as "concurrent_saves [WRITERS SAVES]", it starts WRITERS processes of
// itself that each finish SAVES games through the score store, one reader
// process, and checks:
// - every read found the file, 400 bytes, each row sound and the rows in
//   order, and no row left the file but at the bottom;
// - each writer, loading the table afresh, finds every row it saved that
//   still ranks above the table's last row;
// - at the end the file holds exactly the best ten of all rows.
// Every row has a score of its own and a name that tells its score, so a
// row from a half-written or lost save cannot pass.
#include "core/scores/HiScores.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

namespace {

using scores::HiScoreEntry;
using scores::HiScoreTable;

const QDate GameDate(2024, 3, 5);
constexpr int FirstScore = 1000;

// The games: writer w's save k has a score of its own. Scores rise with k,
// so most games place; the writers take turns at the highest one, so a
// writer that falls behind sees its games crowded out.
int scoreOf(int writers, int writer, int save)
{
    return FirstScore + save * writers + (writer + save) % writers;
}

QString nameOf(int score)
{
    return QStringLiteral("game %1").arg(score);
}

bool isDefaultRow(const HiScoreEntry& entry)
{
    const HiScoreTable& defaults = scores::defaultHiScores();
    return std::find(defaults.begin(), defaults.end(), entry) != defaults.end();
}

// Whether the 400 bytes hold ten sound rows in order: default rows, or
// games whose names match their scores.
QString formatError(const QByteArray& bytes)
{
    if (bytes.size() != scores::HiScoreFileSize)
        return QStringLiteral("%1 bytes").arg(bytes.size());
    const HiScoreTable table = scores::decodeHiScores(bytes);
    for (int row = 0; row < scores::HiScoreRows; ++row) {
        const HiScoreEntry& entry = table[row];
        const bool game = entry.Score >= FirstScore && entry.Name.text() == nameOf(entry.Score)
                          && entry.Date.text() == scores::hiScoreDate(GameDate);
        if (!game && !isDefaultRow(entry))
            return QStringLiteral("row %1 is unsound").arg(row);
        if (row > 0 && table[row - 1].Score <= entry.Score)
            return QStringLiteral("row %1 is out of order").arg(row);
    }
    return {};
}

std::set<int> scoresIn(const HiScoreTable& table)
{
    std::set<int> result;
    for (const HiScoreEntry& entry : table)
        result.insert(entry.Score);
    return result;
}

scores::HiScoreLocation locationOf(const QString& path)
{
    return {scores::HiScoreFile(path), std::nullopt, scores::HiScoreFile(path)};
}

// A row as the player sees it: the bytes behind a name's end may differ.
bool sameRows(const HiScoreTable& a, const HiScoreTable& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), [](const HiScoreEntry& x, const HiScoreEntry& y) {
        return x.Score == y.Score && x.Name.text() == y.Name.text() && x.Date.text() == y.Date.text();
    });
}

// What became of one writer's games.
struct Counts
{
    int saved{};
    int crowdedOut{};
    int notPlacing{};
};

int fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

// One copy of the game: loads the table, ranks its game, waits as a player
// would while typing, names the row and saves it. Prints its counts.
int runWriter(const QString& path, int writers, int writer, int saves)
{
    scores::HiScores store;
    store.setFileLocator([path](const QString&) { return locationOf(path); });
    Counts counts;
    std::vector<int> saved;
    for (int save = 0; save < saves; ++save) {
        store.LoadHiScores(QString());
        const int lowest = store.table().back().Score;
        const std::set<int> present = scoresIn(store.table());
        for (int score : saved)
            if (score > lowest && !present.contains(score))
                return fail(QStringLiteral("writer %1: its saved game %2 is gone").arg(writer).arg(score));

        const int score = scoreOf(writers, writer, save);
        store.RecordScore(score, GameDate);
        if (store.NewRank() == -1) {
            ++counts.notPlacing;
            continue;
        }
        QThread::usleep(QRandomGenerator::global()->bounded(2000));
        store.setNewName(nameOf(score));
        QString error;
        const scores::SaveOutcome outcome = store.SaveHiScores([&error](const scores::FailedAccess& failure) {
            error = failure.error;
            return false;
        });
        if (!error.isEmpty())
            return fail(QStringLiteral("writer %1: %2").arg(writer).arg(error));
        if (outcome == scores::SaveOutcome::Saved) {
            saved.push_back(score);
            ++counts.saved;
        } else {
            ++counts.crowdedOut;
        }
    }
    std::printf("%d %d %d\n", counts.saved, counts.crowdedOut, counts.notPlacing);
    return 0;
}

// Reads the file until the stop file appears; every read must find 400
// bytes in the format, and a row may leave the table only at its bottom.
// Prints the number of reads.
int runReader(const QString& path, const QString& stopPath)
{
    long reads = 0;
    std::set<int> previous;
    while (!QFile::exists(stopPath)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("read %1: %2").arg(reads).arg(file.errorString()));
        const QByteArray bytes = file.readAll();
        if (const QString error = formatError(bytes); !error.isEmpty())
            return fail(QStringLiteral("read %1: %2").arg(reads).arg(error));
        const std::set<int> current = scoresIn(scores::decodeHiScores(bytes));
        for (int score : previous)
            if (!current.contains(score) && score > *current.begin())
                return fail(QStringLiteral("read %1: %2 left from above the bottom").arg(reads).arg(score));
        previous = current;
        ++reads;
    }
    std::printf("%ld\n", reads);
    return 0;
}

// The best ten of the default rows and every game.
HiScoreTable bestTen(int writers, int saves)
{
    std::vector<HiScoreEntry> rows(scores::defaultHiScores().begin(), scores::defaultHiScores().end());
    for (int writer = 0; writer < writers; ++writer) {
        for (int save = 0; save < saves; ++save) {
            HiScoreEntry entry{scoreOf(writers, writer, save), {}, {}};
            entry.Name.setText(nameOf(entry.Score));
            entry.Date.setText(scores::hiScoreDate(GameDate));
            rows.push_back(entry);
        }
    }
    std::sort(rows.begin(), rows.end(), [](const HiScoreEntry& a, const HiScoreEntry& b) { return a.Score > b.Score; });
    HiScoreTable best;
    std::copy_n(rows.begin(), scores::HiScoreRows, best.begin());
    return best;
}

QByteArray finish(QProcess& process, const QString& what, bool& ok)
{
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed:\n%s", qPrintable(what), process.readAllStandardError().constData());
        ok = false;
    }
    return process.readAllStandardOutput();
}

int runCheck(int writers, int saves)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return fail(QStringLiteral("no temporary directory"));
    const QString path = dir.filePath(QStringLiteral("HISCORE.DAT"));
    const QString stopPath = dir.filePath(QStringLiteral("stop"));
    scores::HiScoreFile(path).save(scores::defaultHiScores());

    const QString self = QCoreApplication::applicationFilePath();
    QProcess reader;
    reader.start(self, {QStringLiteral("read"), path, stopPath});
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int writer = 0; writer < writers; ++writer) {
        auto& copy = copies.emplace_back(std::make_unique<QProcess>());
        copy->start(self, {QStringLiteral("write"), path, QString::number(writers), QString::number(writer),
                           QString::number(saves)});
    }
    bool ok = true;
    Counts total;
    for (int writer = 0; writer < writers; ++writer) {
        const QList<QByteArray> fields =
            finish(*copies[writer], QStringLiteral("writer %1").arg(writer), ok).simplified().split(' ');
        if (fields.size() == 3) {
            total.saved += fields[0].toInt();
            total.crowdedOut += fields[1].toInt();
            total.notPlacing += fields[2].toInt();
        }
    }
    QFile stop(stopPath);
    if (!stop.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot stop the reader"));
    const long reads = finish(reader, QStringLiteral("the reader"), ok).trimmed().toLong();

    const std::optional<HiScoreTable> final = scores::HiScoreFile(path).load();
    if (!final || !sameRows(*final, bestTen(writers, saves))) {
        std::fprintf(stderr, "the file does not hold the best ten of all games\n");
        ok = false;
    }
    std::printf("%d processes saving, %d games each: %d saved, %d crowded out meanwhile, %d not placing; "
                "1 process reading: %ld reads\n",
                writers, saves, total.saved, total.crowdedOut, total.notPlacing, reads);
    return ok && reads > 0 && total.saved > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 5 && args[0] == u"write")
        return runWriter(args[1], args[2].toInt(), args[3].toInt(), args[4].toInt());
    if (args.size() == 3 && args[0] == u"read")
        return runReader(args[1], args[2]);
    if (args.size() == 2)
        return runCheck(args[0].toInt(), args[1].toInt());
    if (args.isEmpty())
        return runCheck(4, 250);
    return fail(QStringLiteral("usage: concurrent_saves [WRITERS SAVES]"));
}
