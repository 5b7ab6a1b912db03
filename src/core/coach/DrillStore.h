#pragma once

#include "core/coach/DrillDeck.h"
#include "core/coach/Exercise.h"

#include <QString>

#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace strategy {
class StateTable;
}

// The drill deck on disk, beside the folder of records it is made from.
// Only a regular file is read, and at most a bound; it is replaced in one
// step, under a lock that every copy of the game takes to merge its answers
// into the deck as it then stands, so that two copies drilling at once
// lose no answer.
namespace coach {

// "drills.json" beside the folder of records: in the game's data directory
// for the default folder.
QString deckFileFor(const QString& recordsDirectory);

// The deck read from its file: empty when there is none, and empty when
// the file cannot be used, with why: its contents are damaged (the next
// save replaces them), or it cannot be read at all (something else than a
// regular file in its place, a file the player may not read), and is left
// alone.
struct LoadedDeck
{
    Deck deck;
    std::optional<RecordError> damaged;
    std::optional<RecordError> unreadable;
};
LoadedDeck loadDeck(const QString& file);

// What bringing a deck up to date found.
struct Refreshed
{
    bool changed{};
    // The records left out, with their cards: damaged, or no regular file.
    std::vector<RecordError> unreadable;
};

// Brings the deck up to date with the folder: each record new or changed
// since the deck read it is read and valued, and each of its decisions that
// cost CardLeastCost or more becomes a card, keeping the schedule the card
// had; a record that is gone, or can no longer be read, drops its cards.
// The records are read on the machine's threads. Throws a RecordError when
// the folder cannot be listed.
Refreshed refreshDeck(Deck& deck, const QString& recordsDirectory, const strategy::StateTable& table);

// A deck as written, and the stamp its file had then.
struct SavedDeck
{
    Deck deck;
    std::optional<history_index::Stamp> stamp;
};

// Under the deck's lock: reads the deck as it stands in the file, merges
// the known deck into it, applies the answers and replaces the file in one
// step. Returns the deck written. Damaged contents are replaced; anything
// else that keeps the file from being read or written throws a RecordError
// naming the file and why, and leaves the file as it was.
SavedDeck saveDeck(const QString& file, const QString& recordsDirectory, const Deck& known,
                   const std::vector<Answer>& answers);

// The deck last read or written, kept for the next session of the same
// program while its file stays as it was: reading a deck of a hundred
// thousand cards takes longer than the rest of a session's start. It may
// read the deck ahead, on a thread of its own, for a session to come. Its
// owner reads ahead from one thread; the other functions may be called
// from any.
class DeckCache
{
public:
    DeckCache() = default;
    ~DeckCache();
    DeckCache(const DeckCache&) = delete;
    DeckCache& operator=(const DeckCache&) = delete;

    // Starts reading the deck in the file, if it is not kept already.
    void readAhead(const QString& file);
    // The deck in the file, from memory while the file has the stamp it had
    // when it was read or written here; a read ahead is waited for.
    LoadedDeck load(const QString& file);
    // Keeps the deck just written.
    void keep(const QString& file, const SavedDeck& saved);

private:
    std::mutex m_mutex;
    QString m_file;
    std::optional<history_index::Stamp> m_stamp;
    Deck m_deck;
    // Last, so that a read ahead ends before anything else goes.
    std::jthread m_reading;
};

// The card's decision read from its record and valued. Throws a RecordError
// when the record cannot be read or no longer holds the decision.
Exercise exerciseOf(const Card& card, const QString& recordsDirectory, const Valuation& valuation);

} // namespace coach
