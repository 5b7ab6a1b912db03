#pragma once

#include "core/coach/DrillStore.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

namespace coach {

// A card dealt for a session, with its decision ready to be put again.
struct DealtCard
{
    Card card;
    Exercise exercise;
};

// What a session came to: how many answers were right, what they cost
// together against the best choices, and how many fell into each class.
struct SessionResult
{
    int answered{};
    int right{};
    double cost{};
    ClassCounts classCounts{};
};

// One session of drills: the due cards of the deck, the costliest first,
// and the answers given to them. Each answer is merged into the deck's file
// at once; while the file cannot be written the answers are kept, the
// session says why, and each later answer tries again with all of them.
class DrillSession
{
public:
    static constexpr std::size_t MostCards = 20;

    // Reads the deck and brings it up to date with the records, writing it
    // back when that changed it, and deals the cards due on the day. The
    // first time, with every record to value, this takes a while: it is
    // meant for a thread of its own. Throws a RecordError when the folder
    // of records cannot be listed.
    // The cache, when given, must outlive the session: the deck is read from
    // it and kept in it.
    static DrillSession open(const QString& recordsDirectory, const QString& deckFile,
                             const strategy::StateTable& table, QDate day, DeckCache* cache = nullptr);

    const std::vector<DealtCard>& cards() const { return m_cards; }
    // How many cards the deck holds, and the day the next card not dealt
    // is due, for a session with nothing due.
    std::size_t deckSize() const { return m_deck.cardCount(); }
    std::optional<QDate> nextDueDay() const { return coach::nextDueDay(m_deck, m_day); }
    // What was found wrong on the way: a damaged deck rebuilt from the
    // records, records left out, in lines for the player.
    const QStringList& problems() const { return m_problems; }

    // The answer to a card dealt, by its index, as its grade's cost. Returns
    // whether it was right.
    bool answer(std::size_t card, double cost);
    // Why the answers given are not all in the deck's file yet, or nothing.
    const std::optional<QString>& unsaved() const { return m_unsaved; }
    SessionResult result() const;

private:
    DrillSession(QString recordsDirectory, QString deckFile, QDate day, DeckCache* cache);

    void save();

    QString m_recordsDirectory;
    QString m_deckFile;
    QDate m_day;
    DeckCache* m_cache{};
    Deck m_deck;  // as last read or written
    std::vector<DealtCard> m_cards;
    QStringList m_problems;
    std::vector<Answer> m_pending;
    std::optional<QString> m_unsaved;
    std::vector<double> m_costs;  // of the answers given, in order
};

} // namespace coach
