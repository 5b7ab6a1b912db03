// Copies of the game drilling from one deck at once.
//
// Run as "concurrent_drills [COPIES ANSWERS]", it records a few games,
// makes a deck of their cards, and starts COPIES processes of itself that
// each give ANSWERS answers to cards picked at random, merging each into
// the deck's file as a session does. It then checks that the deck holds
// every answer of every copy: each card has as many answers, and as many
// right ones, as the copies gave it.
#include "core/coach/DrillStore.h"
#include "core/coach/GameRecorder.h"
#include "core/sim/Policies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using coach::CardKey;

constexpr int Games = 3;
constexpr int CardsPerGame = 6;
const QDate Today(2026, 6, 1);

int fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

// Plays a greedy game into the folder and returns its file name.
QString recordGame(const QString& folder, std::uint32_t seed)
{
    struct Quiet : game::GameObserver
    {
    } quiet;
    std::mt19937 dice{seed};
    game::Game played([&](int range) { return std::uniform_int_distribution<int>{0, range - 1}(dice); }, quiet);
    coach::GameRecorder recorder(played, folder);
    sim::GreedyPolicy player;
    sim::Random choices{seed};
    played.Shoot();
    while (!recorder.record().finished())
        sim::apply(played, player.next(played, choices));
    return QFileInfo(recorder.file()).fileName();
}

// A deck of the games' records as they stand, with cards of made-up costs:
// the merge looks at the records' stamps, not at what their cards cost.
coach::Deck deckOf(const QString& folder, const QStringList& files)
{
    coach::Deck deck;
    for (const QString& file : files) {
        coach::DeckRecord& record = deck.records[file];
        record.stamp = *coach::history_index::stampOf(QDir(folder).filePath(file));
        for (int card = 1; card <= CardsPerGame; ++card)
            record.cards.push_back({{file, card, 1}, 2.0 + card, 1, {}, 0, 0});
    }
    return deck;
}

// One copy: answers cards at random, saving each answer as a session does,
// and prints each answer as "file turn right".
int runCopy(const QString& folder, const QString& deckFile, int answers)
{
    const coach::LoadedDeck loaded = coach::loadDeck(deckFile);
    if (loaded.damaged || loaded.unreadable)
        return fail(QStringLiteral("the deck cannot be read"));
    coach::Deck known = loaded.deck;
    std::vector<CardKey> keys;
    for (const auto& [file, record] : known.records)
        for (const coach::Card& card : record.cards)
            keys.push_back(card.key);
    QRandomGenerator* random = QRandomGenerator::global();
    for (int answer = 0; answer < answers; ++answer) {
        const CardKey& key = keys[random->bounded(static_cast<int>(keys.size()))];
        const bool right = random->bounded(2) == 1;
        try {
            known = coach::saveDeck(deckFile, folder, known, {{key, right, Today}}).deck;
        } catch (const coach::RecordError& error) {
            return fail(error.message());
        }
        std::printf("%s %d %d\n", qPrintable(key.file), key.turn, right ? 1 : 0);
        QThread::usleep(random->bounded(1000));
    }
    return 0;
}

struct Counts
{
    int answers{};
    int right{};
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 5 && arguments[1] == QLatin1String("--copy"))
        return runCopy(arguments[2], arguments[3], arguments[4].toInt());

    const int copies = arguments.size() > 2 ? arguments[1].toInt() : 3;
    const int answers = arguments.size() > 2 ? arguments[2].toInt() : 50;
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("games"));
    QStringList files;
    for (int game = 1; game <= Games; ++game)
        files << recordGame(folder, static_cast<std::uint32_t>(game));
    const QString deckFile = coach::deckFileFor(folder);
    coach::saveDeck(deckFile, folder, deckOf(folder, files), {});

    std::vector<std::unique_ptr<QProcess>> processes;
    for (int copy = 0; copy < copies; ++copy) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--copy"), folder, deckFile, QString::number(answers)});
    }
    std::map<std::pair<QString, int>, Counts> given;
    for (const std::unique_ptr<QProcess>& process : processes) {
        if (!process->waitForFinished(-1) || process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0)
            return fail(QStringLiteral("a copy failed: %1").arg(QString::fromLocal8Bit(process->readAllStandardError())));
        for (const QByteArray& line : process->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 3)
                continue;
            Counts& counts = given[{QString::fromUtf8(parts[0]), parts[1].toInt()}];
            ++counts.answers;
            counts.right += parts[2].toInt();
        }
    }

    const coach::LoadedDeck stored = coach::loadDeck(deckFile);
    if (stored.damaged || stored.unreadable)
        return fail(QStringLiteral("the deck was left damaged"));
    int total = 0;
    for (const auto& [file, record] : stored.deck.records)
        for (const coach::Card& card : record.cards) {
            const Counts counts = given[{file, card.key.turn}];
            if (card.answers != counts.answers || card.right != counts.right)
                return fail(QStringLiteral("%1, turn %2: %3 answers (%4 right) kept of %5 (%6 right) given")
                                .arg(file)
                                .arg(card.key.turn)
                                .arg(card.answers)
                                .arg(card.right)
                                .arg(counts.answers)
                                .arg(counts.right));
            total += card.answers;
        }
    if (total != copies * answers)
        return fail(QStringLiteral("%1 answers kept of %2 given").arg(total).arg(copies * answers));
    std::printf("%d copies gave %d answers each, every one kept\n", copies, answers);
    return 0;
}
