#include "core/coach/DrillStore.h"

#include "core/coach/RecordStore.h"
#include "core/coach/Review.h"
#include "core/runtime/Processors.h"
#include "core/runtime/SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>

namespace coach {

namespace {

namespace index = history_index;

// A card takes about fifty bytes: room for a million of them, and a bound
// on what is read of a file that is no deck.
constexpr qint64 LargestDeckBytes = 64 << 20;
// A save holds the lock for the time of a write; another copy waits this
// long for it before the save is reported as failed.
constexpr int LockWaitMilliseconds = 5000;
// Costs are kept to the hundredth, as the review shows them: enough to
// deal the costliest first, and a smaller deck to read.
constexpr double CostUnit = 0.01;

RecordError cannot(const QString& file, const QString& what, const runtime::FileFailure& failure)
{
    return RecordError{file, QStringLiteral("cannot be %1 (%2)").arg(what, failure.reason())};
}

// What keeps a deck's file from being read at all: something else in its
// place, or the system's refusal.
struct Unreadable
{
    RecordError error;
};

// The deck in the file, or none when there is no file. Throws Unreadable
// when it cannot be read, and a RecordError with what is wrong when its
// contents are damaged.
std::optional<Deck> storedDeck(const QString& file)
{
    std::optional<QByteArray> bytes;
    try {
        bytes = runtime::readRegularFile(file, LargestDeckBytes + 1);
    } catch (const runtime::FileFailure& failure) {
        throw Unreadable{cannot(file, QStringLiteral("read"), failure)};
    }
    if (!bytes)
        return std::nullopt;
    if (bytes->size() > LargestDeckBytes)
        throw RecordError{file, QStringLiteral("too large for a drill deck (more than %1 bytes)").arg(LargestDeckBytes)};
    return deckFromJson(*bytes, file);
}

// The cards of a record's decisions that cost enough, keeping the schedule
// of the cards the deck had of them.
std::vector<Card> cardsOf(const QString& file, const std::vector<Decision>& decisions, const DeckRecord* before)
{
    std::vector<Card> cards;
    for (const Decision& decision : decisions) {
        if (decision.cost() < CardLeastCost)
            continue;
        Card card;
        card.key = {file, decision.turn, decision.position.roll()};
        if (before) {
            if (const auto kept = std::ranges::find(before->cards, card.key, &Card::key); kept != before->cards.end())
                card = *kept;
        }
        card.cost = std::round(decision.cost() / CostUnit) * CostUnit;
        cards.push_back(card);
    }
    return cards;
}

std::vector<Decision> valuedDecisionsOf(const GameRecord& record, const Valuation& valuation)
{
    return valuedDecisionsOf(game::Transcript{record.turns, {}}, valuation);
}

} // namespace

QString deckFileFor(const QString& recordsDirectory)
{
    return QFileInfo(QDir::cleanPath(recordsDirectory)).dir().filePath(QStringLiteral("drills.json"));
}

LoadedDeck loadDeck(const QString& file)
{
    try {
        return {storedDeck(file).value_or(Deck{}), std::nullopt, std::nullopt};
    } catch (const Unreadable& unreadable) {
        return {Deck{}, std::nullopt, unreadable.error};
    } catch (const RecordError& damaged) {
        return {Deck{}, damaged, std::nullopt};
    }
}

Refreshed refreshDeck(Deck& deck, const QString& recordsDirectory, const strategy::StateTable& table)
{
    const QDir folder(recordsDirectory);
    index::Listing listing = index::listRecords(recordsDirectory);
    Refreshed refreshed{false, std::move(listing.others)};

    // The records unchanged move over whole, the listing and the deck
    // walked side by side in the order of their names; what is left behind
    // is gone, or changed.
    std::ranges::sort(listing.records, {}, &index::ListedFile::name);
    Deck now;
    std::vector<const index::ListedFile*> toRead;
    auto known = deck.records.begin();
    for (const index::ListedFile& listed : listing.records) {
        while (known != deck.records.end() && known->first < listed.name)
            ++known;
        if (known != deck.records.end() && known->first == listed.name && known->second.stamp == listed.stamp)
            now.records.insert(now.records.end(), deck.records.extract(known++));
        else
            toRead.push_back(&listed);
    }

    // Each thread values with a valuation of its own: a valuation keeps the
    // plan of its last turn.
    std::vector<Valuation> valuations(runtime::threadsFor(toRead.size()), Valuation(table));
    std::vector<std::variant<std::vector<Decision>, RecordError>> decisions(toRead.size(), std::vector<Decision>{});
    runtime::forEachOnThreads(toRead.size(), [&](std::size_t thread, std::size_t at) {
        try {
            decisions[at] = valuedDecisionsOf(readRecord(folder.filePath(toRead[at]->name)), valuations[thread]);
        } catch (const RecordError& error) {
            decisions[at] = error;
        }
    });
    bool read = false;
    for (std::size_t at = 0; at < toRead.size(); ++at) {
        const index::ListedFile& listed = *toRead[at];
        if (const RecordError* error = std::get_if<RecordError>(&decisions[at])) {
            refreshed.unreadable.push_back(*error);
            continue;
        }
        const auto before = deck.records.find(listed.name);
        now.records.emplace(listed.name,
                            DeckRecord{listed.stamp, cardsOf(listed.name, std::get<std::vector<Decision>>(decisions[at]),
                                                             before == deck.records.end() ? nullptr : &before->second)});
        read = true;
    }
    std::ranges::sort(refreshed.unreadable, {}, &RecordError::file);
    // What was read is new, and what is left of the deck is gone or changed.
    refreshed.changed = read || !deck.records.empty();
    deck = std::move(now);
    return refreshed;
}

SavedDeck saveDeck(const QString& file, const QString& recordsDirectory, const Deck& known,
                   const std::vector<Answer>& answers)
{
    std::unique_ptr<runtime::FileLock> lock;
    try {
        if (!QDir().mkpath(QFileInfo(file).absolutePath()))
            throw RecordError{file, QStringLiteral("its folder cannot be made")};
        lock = std::make_unique<runtime::FileLock>(file + QStringLiteral(".lock"));
        if (lock->lock(LockWaitMilliseconds) != runtime::FileLock::Outcome::Locked)
            throw RecordError{file, QStringLiteral("another copy of the game keeps it locked")};
    } catch (const runtime::FileFailure& failure) {
        throw RecordError{file, QStringLiteral("cannot be locked (its lock file: %1)").arg(failure.reason())};
    }

    // Damaged contents give way to the deck known here; a file that cannot
    // be read may hold another copy's answers, and is left alone.
    Deck stored;
    try {
        stored = storedDeck(file).value_or(Deck{});
    } catch (const Unreadable& unreadable) {
        throw unreadable.error;
    } catch (const RecordError&) {
    }
    const QDir folder(recordsDirectory);
    Deck deck = merged(stored, known, [&folder](const QString& name) { return index::stampOf(folder.filePath(name)); });
    for (const Answer& answer : answers)
        apply(deck, answer);
    try {
        // Saves run under the lock, so the new files of any other save
        // here were left by one that died.
        runtime::removeAbandonedTemporaries(QFileInfo(file).absolutePath());
        runtime::replaceFile(file, toJson(deck));
    } catch (const runtime::FileFailure& failure) {
        throw cannot(file, QStringLiteral("written"), failure);
    }
    // Stamped under the lock, so that no other copy's deck has taken its place.
    return {std::move(deck), index::stampOf(file)};
}

DeckCache::~DeckCache() = default;

void DeckCache::readAhead(const QString& file)
{
    {
        const std::lock_guard guard(m_mutex);
        if (m_file == file && m_stamp && m_stamp == index::stampOf(file))
            return;
    }
    // Outside the lock: a read ahead still running is joined, and it takes the lock.
    m_reading = std::jthread([this, file] { load(file); });
}

LoadedDeck DeckCache::load(const QString& file)
{
    const std::lock_guard guard(m_mutex);
    const std::optional<index::Stamp> before = index::stampOf(file);
    if (m_file == file && before && m_stamp == before)
        return {m_deck, std::nullopt, std::nullopt};
    LoadedDeck loaded = loadDeck(file);
    // Kept only when nothing replaced the file while it was read.
    const bool whole = !loaded.damaged && !loaded.unreadable && before && index::stampOf(file) == before;
    m_file = file;
    m_stamp = whole ? before : std::nullopt;
    m_deck = whole ? loaded.deck : Deck{};
    return loaded;
}

void DeckCache::keep(const QString& file, const SavedDeck& saved)
{
    const std::lock_guard guard(m_mutex);
    m_file = file;
    m_stamp = saved.stamp;
    m_deck = saved.deck;
}

Exercise exerciseOf(const Card& card, const QString& recordsDirectory, const Valuation& valuation)
{
    const QString file = QDir(recordsDirectory).filePath(card.key.file);
    const std::vector<Decision> decisions = valuedDecisionsOf(readRecord(file), valuation);
    const auto found = std::ranges::find_if(decisions, [&card](const Decision& decision) {
        return decision.turn == card.key.turn && decision.position.roll() == card.key.roll;
    });
    if (found == decisions.end())
        throw RecordError{file, QStringLiteral("holds no decision at turn %1, roll %2").arg(card.key.turn).arg(card.key.roll)};
    return exerciseOf(decisions, static_cast<std::size_t>(found - decisions.begin()));
}

} // namespace coach
