/*
 * Holds drill cards by the record they come from, deals those that are due, reschedules them by
 * their answers, and turns a deck into JSON and back. Reading builds all records with their cards
 * first and then lays the schedule onto them, so each schedule entry must name a card already
 * there. A breach of the format throws Damage, which deckFromJson turns into a RecordError with
 * the file's name, so that a caller gets a whole deck or none. Two decks are joined record by
 * record, judged by the stamp each file has now.
 */
#include "core/coach/DrillDeck.h"

#include "core/game/Sheet.h"
#include "core/rules/Scoring.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace coach {

namespace {

constexpr QLatin1StringView FormatName{"velmo-dice drill deck"};
// deckOf refuses any other number, older or newer, so raise it when the layout written by toJson
// changes.
constexpr int FormatVersion = 1;
// No choice can lose more than a game's whole total.
constexpr double LargestCost = 1000;

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// What is wrong with a deck; deckFromJson adds the file.
struct Damage
{
    QString problem;
};

// Where in a deck a part lies, put in words only for a message: a deck
// holds a hundred thousand cards.
struct Where
{
    const char* part{};  // none: the deck itself
    qsizetype number{};
    // Borrowed from the caller, whose Where must live as long as this one.
    const Where* within{};

    QString text() const
    {
        if (!part)
            return QStringLiteral("the deck");
        // Goes from the inside out: card 4 in record 2 reads "card 4 of record 2".
        const QString here = QStringLiteral("%1 %2").arg(QLatin1String(part)).arg(number);
        return within ? here + QStringLiteral(" of ") + within->text() : here;
    }

    [[noreturn]] void fail(const QString& problem) const { throw Damage{text() + u' ' + problem}; }
};

// A whole number from least to most, or what is wrong with it.
qint64 wholeOf(const QJsonValue& value, const char* name, qint64 least, qint64 most, const Where& where)
{
    // Anything but a number becomes NaN, and a comparison with NaN is false. The range is
    // therefore tested as "not inside", which catches a wrong type along with a number out of
    // range; trunc then refuses fractions such as 2.5.
    const double number = value.toDouble(std::nan(""));
    if (!(number >= static_cast<double>(least) && number <= static_cast<double>(most)) || number != std::trunc(number))
        where.fail(QStringLiteral("has a \"%1\" that is no whole number from %2 to %3").arg(key(name)).arg(least).arg(most));
    return static_cast<qint64>(number);
}

// Reads the members of one object of the deck.
class Members
{
public:
    Members(const QJsonValue& value, const Where& where)
        : m_object{value.toObject()}
        , m_where{where}
    {
        if (!value.isObject())
            m_where.fail(QStringLiteral("is not an object"));
    }

    QJsonValue value(const char* name) const
    {
        const QJsonValue found = m_object.value(QLatin1String(name));
        // Only a missing member is undefined. A null one passes here and is refused by the type
        // check of the method that asked for it.
        if (found.isUndefined())
            m_where.fail(QStringLiteral("has no \"%1\"").arg(key(name)));
        return found;
    }

    qint64 whole(const char* name, qint64 least, qint64 most) const
    {
        return wholeOf(value(name), name, least, most, m_where);
    }

    QString text(const char* name) const
    {
        const QJsonValue found = value(name);
        if (!found.isString())
            m_where.fail(QStringLiteral("has a \"%1\" that is no text").arg(key(name)));
        return found.toString();
    }

    QJsonArray list(const char* name) const
    {
        const QJsonValue found = value(name);
        if (!found.isArray())
            m_where.fail(QStringLiteral("has a \"%1\" that is no list").arg(key(name)));
        return found.toArray();
    }

    const Where& where() const { return m_where; }

private:
    QJsonObject m_object;
    // A reference, so the Where must outlive the Members that report through it.
    const Where& m_where;
};

// A record's name as the folder lists it: no path, and a record's ending.
bool isRecordName(const QString& name)
{
    // "game.json" passes; "old/game.json" and a bare ".json" do not.
    return name.endsWith(QLatin1String(".json")) && !name.contains(u'/') && name != QLatin1String(".json");
}

// The stamp's time goes as text: a double, JSON's only number, cannot hold
// nanoseconds since 1970 exactly.
history_index::Stamp stampOf(const Members& record)
{
    bool isNumber = false;
    const qint64 modified = record.text("modified").toLongLong(&isNumber);
    if (!isNumber)
        record.where().fail(QStringLiteral("has a \"modified\" that is no whole number"));
    return {record.whole("size", 0, std::numeric_limits<qint32>::max()), modified};
}

// A record's cards go as one flat list of turn, roll and cost: a deck of
// a hundred thousand cards reads in a third of the time it takes as
// objects, and the few answered cards have their schedule apart.
constexpr qsizetype CardNumbers = 3;

DeckRecord recordOf(const Members& record, const QString& file)
{
    DeckRecord read{stampOf(record), {}};
    const QJsonArray cards = record.list("cards");
    if (cards.size() % CardNumbers != 0)
        record.where().fail(QStringLiteral("has \"cards\" that are not in threes of turn, roll and cost"));
    // One bit for each turn and roll, to find a decision listed twice without searching the cards
    // read so far.
    std::bitset<game::SheetBoxCount * rules::RollsPerTurn> decisions;
    for (qsizetype at = 0; at < cards.size(); at += CardNumbers) {
        // Counted from 1 for the message: the numbers at 0 to 2 are card 1, those at 3 to 5 card
        // 2.
        const Where where{"card", at / CardNumbers + 1, &record.where()};
        Card card;
        card.key = {file, static_cast<int>(wholeOf(cards[at], "turn", 1, game::SheetBoxCount, where)),
                    static_cast<int>(wholeOf(cards[at + 1], "roll", 1, rules::RollsPerTurn, where))};
        // NaN stands for anything that is no number and fails the range test below.
        card.cost = cards[at + 2].toDouble(std::nan(""));
        if (!(card.cost >= CardLeastCost && card.cost <= LargestCost))
            where.fail(QStringLiteral("has a \"cost\" that is no number from %1 to %2").arg(CardLeastCost).arg(LargestCost));
        // Numbers the decisions from 0 without gaps; with three rolls a turn, turn 2, roll 1 is 3.
        // Turn and roll have passed their range checks above, so the bit lies within the set.
        const std::size_t decision = static_cast<std::size_t>((card.key.turn - 1) * rules::RollsPerTurn + card.key.roll - 1);
        if (decisions.test(decision))
            record.where().fail(QStringLiteral("holds turn %1, roll %2 twice").arg(card.key.turn).arg(card.key.roll));
        decisions.set(decision);
        read.cards.push_back(std::move(card));
    }
    return read;
}

// Puts a card's schedule back onto the card it names.
void scheduleOf(const QJsonValue& json, Deck& deck, const Where& where)
{
    const Members entry(json, where);
    const CardKey key{entry.text("file"), static_cast<int>(entry.whole("turn", 1, game::SheetBoxCount)),
                      static_cast<int>(entry.whole("roll", 1, rules::RollsPerTurn))};
    // Points into the deck, so the lines below change the card where it lies.
    Card* card = deck.find(key);
    if (!card)
        where.fail(QStringLiteral("names a card the deck does not hold"));
    // Every entry must bring at least 1 answer, so a count above 0 means that an earlier entry has
    // filled this card.
    if (card->answers > 0)
        where.fail(QStringLiteral("names a card scheduled before"));
    card->answers = static_cast<int>(entry.whole("answers", 1, std::numeric_limits<qint32>::max()));
    // The upper limit is the number of answers just read, so answers must be set first.
    card->right = static_cast<int>(entry.whole("right", 0, card->answers));
    card->stage = static_cast<int>(entry.whole("stage", 1, StageCount));
    card->due = QDate::fromString(entry.text("due"), Qt::ISODate);
    if (!card->due.isValid())
        where.fail(QStringLiteral("has a \"due\" that is no date"));
}

Deck deckOf(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (document.isNull())
        throw Damage{QStringLiteral("not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset)};
    // For a document that is no object, object() is empty and the format undefined, so looking it
    // up before the isObject test does no harm.
    const QJsonValue format = document.object().value(QLatin1String("format"));
    if (!document.isObject() || format.toString() != FormatName)
        throw Damage{QStringLiteral("not a drill deck")};
    // Without a part it reads as "the deck" in messages.
    const Where top;
    const Members deck(document.object(), top);
    // Tested before the rest is read, so that a deck of another version is named as such and not
    // blamed for members it lacks.
    if (const qint64 version = deck.whole("version", 0, std::numeric_limits<qint32>::max()); version != FormatVersion)
        throw Damage{QStringLiteral("version %1, where this program reads version %2").arg(version).arg(FormatVersion)};

    Deck read;
    const QJsonArray records = deck.list("records");
    for (qsizetype at = 0; at < records.size(); ++at) {
        const Where where{"record", at + 1, nullptr};
        const Members record(records[at], where);
        const QString file = record.text("file");
        if (!isRecordName(file))
            where.fail(QStringLiteral("names \"%1\", which is no record's file name").arg(file));
        // emplace leaves an entry that is already there untouched and says so, which is how a file
        // named twice is found.
        if (!read.records.emplace(file, recordOf(record, file)).second)
            where.fail(QStringLiteral("names \"%1\", named before").arg(file));
    }
    // Comes after the records, since scheduleOf looks each card up in them.
    const QJsonArray schedule = deck.list("schedule");
    for (qsizetype at = 0; at < schedule.size(); ++at)
        scheduleOf(schedule[at], read, {"schedule entry", at + 1, nullptr});
    return read;
}

QJsonObject scheduleJson(const Card& card)
{
    return {{key("file"), card.key.file},   {key("turn"), card.key.turn},
            {key("roll"), card.key.roll},   {key("stage"), card.stage},
            {key("due"), card.due.toString(Qt::ISODate)}, {key("answers"), card.answers},
            {key("right"), card.right}};
}

} // namespace

bool isRightAnswer(double cost)
{
    // Relies on the enum going from best to worst. With the mistake threshold at 2.0, a choice
    // that costs 1.99 is still right and one that costs 2.0 is wrong.
    return classOf(cost) <= DecisionClass::Inaccuracy;
}

// A right answer moves the card up one stage, and at the last stage it stays there; a wrong one
// sends it back to stage 1 from wherever it was. Stages count from 1 and the waits from index 0,
// so a card moving from stage 2 to 3 waits StageWaitDays[2] days. The wait runs from the day of
// the answer, not from the day the card was due.
Card answered(Card card, bool right, QDate day)
{
    card.stage = right ? std::min(card.stage + 1, StageCount) : 1;
    card.due = day.addDays(StageWaitDays[static_cast<std::size_t>(card.stage - 1)]);
    ++card.answers;
    card.right += right ? 1 : 0;
    return card;
}

std::size_t Deck::cardCount() const
{
    std::size_t count = 0;
    for (const auto& [file, record] : records)
        count += record.cards.size();
    return count;
}

// Finds the record by its file and then searches its cards one by one. The pointer holds only
// until that record's list of cards changes or the record is removed.
const Card* Deck::find(const CardKey& key) const
{
    const auto record = records.find(key.file);
    if (record == records.end())
        return nullptr;
    const auto card = std::ranges::find(record->second.cards, key, &Card::key);
    return card == record->second.cards.end() ? nullptr : &*card;
}

Card* Deck::find(const CardKey& key)
{
    // as_const picks the const overload; without it this would call itself without end. Casting
    // const away is allowed because the deck itself is not const here.
    return const_cast<Card*>(std::as_const(*this).find(key));
}

std::vector<Card> dueCards(const Deck& deck, QDate day, std::size_t most)
{
    // Pointers, so that sorting moves no cards and only those dealt are copied.
    std::vector<const Card*> due;
    for (const auto& [file, record] : deck.records)
        for (const Card& card : record.cards)
            if (card.isDueOn(day))
                due.push_back(&card);
    // The key breaks ties, so that a deck always deals its cards alike.
    const auto costlier = [](const Card* a, const Card* b) {
        return a->cost != b->cost ? a->cost > b->cost : a->key < b->key;
    };
    // Limited to the cards there are, so a larger number deals them all. Only the part before this
    // point gets sorted: with 500 cards due and 20 wanted, the other 480 stay in no particular
    // order.
    const auto dealt = due.begin() + static_cast<std::ptrdiff_t>(std::min(most, due.size()));
    std::ranges::partial_sort(due.begin(), dealt, due.end(), costlier);
    std::vector<Card> cards;
    for (auto card = due.begin(); card != dealt; ++card)
        cards.push_back(**card);
    return cards;
}

std::optional<QDate> nextDueDay(const Deck& deck, QDate day)
{
    // Stays empty when the deck has no cards or all of them are due on the day already.
    std::optional<QDate> next;
    for (const auto& [file, record] : deck.records)
        for (const Card& card : record.cards)
            if (!card.isDueOn(day) && (!next || card.due < *next))
                next = card.due;
    return next;
}

void apply(Deck& deck, const Answer& answer)
{
    // An answer to a card the deck does not hold is dropped without a word.
    if (Card* card = deck.find(answer.key))
        *card = answered(*card, answer.right, answer.day);
}

Deck merged(const Deck& stored, const Deck& known, const StampNow& stampNow)
{
    // The names from both decks, each once, so every file below is in at least one of them.
    std::set<QString> files;
    for (const Deck* deck : {&stored, &known})
        for (const auto& [file, record] : deck->records)
            files.insert(file);
    Deck result;
    for (const QString& file : files) {
        // A file without a stamp now drops out of the result, together with its cards and their
        // schedules.
        const std::optional<history_index::Stamp> now = stampNow(file);
        if (!now)
            continue;
        const auto storedEntry = stored.records.find(file);
        const auto knownEntry = known.records.find(file);
        const bool storedHas = storedEntry != stored.records.end();
        const bool knownHas = knownEntry != known.records.end();
        const bool knownIsCurrent = knownHas && knownEntry->second.stamp == *now;
        const bool storedIsCurrent = storedHas && storedEntry->second.stamp == *now;
        // The stored record wins unless it is missing or only the known one matches the file as it
        // is now; when both match, or neither does, the stored one stays. If it is missing, the
        // name came from known, so knownEntry is valid. A record is taken whole, and schedules
        // from the two are not mixed.
        const bool takeKnown = !storedHas || (knownIsCurrent && !storedIsCurrent);
        result.records.emplace(file, takeKnown ? knownEntry->second : storedEntry->second);
    }
    return result;
}

QByteArray toJson(const Deck& deck)
{
    QJsonArray records;
    QJsonArray schedule;
    for (const auto& [file, record] : deck.records) {
        QJsonArray cards;
        for (const Card& card : record.cards) {
            cards.append(card.key.turn);
            cards.append(card.key.roll);
            cards.append(card.cost);
            // Cards never answered are not in the schedule, and a reader finds them as new by
            // their absence. Each card written there is also in its record's list, as scheduleOf
            // requires.
            if (card.answers > 0)
                schedule.append(scheduleJson(card));
        }
        records.append(QJsonObject{{key("file"), file},
                                   {key("size"), record.stamp.size},
                                   {key("modified"), QString::number(record.stamp.modified)},
                                   {key("cards"), cards}});
    }
    const QJsonObject json{{key("format"), QString(FormatName)},
                           {key("version"), FormatVersion},
                           {key("records"), records},
                           {key("schedule"), schedule}};
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

Deck deckFromJson(const QByteArray& json, const QString& file)
{
    try {
        return deckOf(json);
    } catch (const Damage& damage) {
        throw RecordError{file, damage.problem};
    }
}

} // namespace coach
