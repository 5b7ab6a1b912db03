// Copies of the coached game recording into one folder at once.
//
// Run as "concurrent_records [COPIES GAMES]", it starts COPIES processes of
// itself that each play GAMES games with a recorder, every game started at
// the same second, and checks that the folder then holds every game, each
// whole and with the total its copy played: no copy wrote over another's.
#include "core/coach/GameRecorder.h"
#include "core/coach/RecordStore.h"
#include "core/sim/Policies.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

const QDateTime SameSecond(QDate(2026, 6, 1), QTime(20, 0), Qt::OffsetFromUTC, 7200);

int fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

// One copy: plays the games as a greedy player and prints their totals.
int runCopy(const QString& folder, std::uint32_t seed, int games)
{
    struct Quiet : game::GameObserver
    {
    } quiet;
    std::mt19937 dice{seed};
    game::Game played([&](int range) { return std::uniform_int_distribution<int>{0, range - 1}(dice); }, quiet);
    coach::GameRecorder recorder(played, folder, nullptr, [] { return SameSecond; });
    recorder.setOnWriteFailed([](const QString& message) { fail(message); });
    sim::GreedyPolicy player;
    sim::Random choices{seed};
    for (int game = 0; game < games; ++game) {
        played.Shoot();
        while (!recorder.record().finished())
            sim::apply(played, player.next(played, choices));
        std::printf("%d\n", played.state().GrandTotal);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 5 && arguments[1] == QLatin1String("--copy"))
        return runCopy(arguments[2], arguments[3].toUInt(), arguments[4].toInt());

    const int copies = arguments.size() > 2 ? arguments[1].toInt() : 2;
    const int games = arguments.size() > 2 ? arguments[2].toInt() : 20;
    QTemporaryDir folder;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int copy = 0; copy < copies; ++copy) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--copy"), folder.path(), QString::number(copy + 1), QString::number(games)});
    }
    std::vector<int> played;
    for (const std::unique_ptr<QProcess>& process : processes) {
        if (!process->waitForFinished(-1) || process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0)
            return fail(QStringLiteral("a copy failed: %1").arg(QString::fromLocal8Bit(process->readAllStandardError())));
        for (const QByteArray& line : process->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                played.push_back(line.toInt());
    }

    const coach::History history = coach::readHistory(folder.path());
    if (!history.unreadable.empty())
        return fail(history.unreadable.front().message());
    std::vector<int> recorded;
    for (const coach::GameSummary& game : history.games)
        recorded.push_back(game.finalTotal);
    std::ranges::sort(played);
    std::ranges::sort(recorded);
    if (recorded != played || static_cast<int>(played.size()) != copies * games)
        return fail(QStringLiteral("%1 games played, %2 recorded, %3 unfinished")
                        .arg(played.size())
                        .arg(recorded.size())
                        .arg(history.unfinished.size()));
    std::printf("%d copies recorded %d games each, every one whole\n", copies, games);
    return 0;
}
