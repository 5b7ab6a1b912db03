#pragma once

#include "core/coach/Classes.h"
#include "core/coach/GameRecord.h"
#include "core/coach/HistoryIndex.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <compare>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// The drill deck: every costly decision of the recorded games is a card,
// played again on a schedule until the player gets it right for good.
namespace coach {

// A decision that cost this much or more is a card: a mistake or a blunder.
inline constexpr double CardLeastCost = ClassBands[static_cast<std::size_t>(DecisionClass::Mistake)].leastCost;

// An answer is right when it is no mistake: the best choice, or one within
// the inaccuracy band. A near miss costs under two points, and asking for
// the exact best of two choices a hundredth apart would drill the table's
// rounding rather than the player's judgement.
bool isRightAnswer(double cost);

// The schedule is Leitner's boxes, here called stages: a card answered right
// moves up a stage and waits longer, one answered wrong goes back to the
// first stage and comes back the next day. Each stage waits twice as long
// as the one below it, Leitner's own rule: simple to predict, and known to
// every player who has drilled with cards. A new card is due at once.
inline constexpr std::array<int, 5> StageWaitDays{1, 2, 4, 8, 16};
inline constexpr int StageCount = static_cast<int>(StageWaitDays.size());

// A decision by the record of its game, by file name in the folder of
// records, and by its turn (1..15) and roll (1..3): the same decision is
// always the same card.
struct CardKey
{
    QString file;
    int turn{};
    int roll{};

    friend std::weak_ordering operator<=>(const CardKey&, const CardKey&) = default;
    friend bool operator==(const CardKey&, const CardKey&) = default;
};

struct Card
{
    CardKey key;
    double cost{};  // what the choice made in the game cost
    int stage{1};   // 1..StageCount
    QDate due;      // none while the card is new
    int answers{};
    int right{};

    bool isNew() const { return due.isNull(); }
    bool isDueOn(QDate day) const { return isNew() || due <= day; }

    friend bool operator==(const Card&, const Card&) = default;
};

// The card after an answer on the day, moved as the schedule says.
Card answered(Card card, bool right, QDate day);

// One record the deck was made from: its stamp when it was read, and its cards.
struct DeckRecord
{
    history_index::Stamp stamp;
    std::vector<Card> cards;

    friend bool operator==(const DeckRecord&, const DeckRecord&) = default;
};

// The deck: the records it was made from, by file name, each with its
// cards. A record that gave no card is kept too, so that it is not read
// again while it stays as it was.
struct Deck
{
    std::map<QString, DeckRecord> records;

    std::size_t cardCount() const;
    // The card of the key, or none.
    const Card* find(const CardKey& key) const;
    Card* find(const CardKey& key);

    friend bool operator==(const Deck&, const Deck&) = default;
};

// The cards due on the day, the costliest first, at most so many.
std::vector<Card> dueCards(const Deck& deck, QDate day, std::size_t most = static_cast<std::size_t>(-1));
// The day the first card not due on the day is due, or none.
std::optional<QDate> nextDueDay(const Deck& deck, QDate day);

// An answer given in a drill, kept until the deck's file holds it.
struct Answer
{
    CardKey key;
    bool right{};
    QDate day;
};

// Moves the answer's card, if the deck still has it: a record that is gone
// has taken its cards along.
void apply(Deck& deck, const Answer& answer);

// The deck of two copies of the game drilling from one folder at once: the
// deck stored by the other and the one known here. A record counts as it
// now stands (the stamp given, none when it is gone): the stored entry
// when it matches, which holds the other's answers, or the known one; when
// neither does, the stored one, until the records are read again.
using StampNow = std::function<std::optional<history_index::Stamp>(const QString& file)>;
Deck merged(const Deck& stored, const Deck& known, const StampNow& stampNow);

// The deck as its file holds it: JSON with a version, each record by file
// name with its size, its time of modification and its cards' turns, rolls
// and costs; then the schedule of the cards answered: each card's stage,
// the day it is due, and the count of its answers and of the right ones.
QByteArray toJson(const Deck& deck);

// Reads a deck back, checking everything it holds; throws a RecordError
// naming the file and the first thing found wrong.
Deck deckFromJson(const QByteArray& json, const QString& file);

} // namespace coach
