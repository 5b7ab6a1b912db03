#include "core/coach/DrillDeck.h"

#include "core/game/Sheet.h"
#include "core/rules/Scoring.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace coach {

namespace {

constexpr QLatin1StringView FormatName{"velmo-dice drill deck"};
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

// Reads the members of one object of the deck, saying where it lies when
// one is wrong.
class Members
{
public:
    Members(const QJsonValue& value, QString where)
        : m_object{value.toObject()}
        , m_where{std::move(where)}
    {
        if (!value.isObject())
            fail(QStringLiteral("is not an object"));
    }

    bool has(const char* name) const { return m_object.contains(QLatin1String(name)); }

    QJsonValue value(const char* name) const
    {
        const QJsonValue found = m_object.value(QLatin1String(name));
        if (found.isUndefined())
            fail(QStringLiteral("has no \"%1\"").arg(key(name)));
        return found;
    }

    // A whole number from least to most.
    qint64 whole(const char* name, qint64 least, qint64 most) const
    {
        const double number = value(name).toDouble(std::nan(""));
        if (!(number >= static_cast<double>(least) && number <= static_cast<double>(most)) || number != std::trunc(number))
            fail(QStringLiteral("has a \"%1\" that is no whole number from %2 to %3").arg(key(name)).arg(least).arg(most));
        return static_cast<qint64>(number);
    }

    double number(const char* name, double least, double most) const
    {
        const double number = value(name).toDouble(std::nan(""));
        if (!(number >= least && number <= most))
            fail(QStringLiteral("has a \"%1\" that is no number from %2 to %3").arg(key(name)).arg(least).arg(most));
        return number;
    }

    QString text(const char* name) const
    {
        const QJsonValue found = value(name);
        if (!found.isString())
            fail(QStringLiteral("has a \"%1\" that is no text").arg(key(name)));
        return found.toString();
    }

    QJsonArray list(const char* name) const
    {
        const QJsonValue found = value(name);
        if (!found.isArray())
            fail(QStringLiteral("has a \"%1\" that is no list").arg(key(name)));
        return found.toArray();
    }

    [[noreturn]] void fail(const QString& problem) const { throw Damage{m_where + u' ' + problem}; }

private:
    QJsonObject m_object;
    QString m_where;
};

// A record's name as the folder lists it: no path, and a record's ending.
bool isRecordName(const QString& name)
{
    return name.endsWith(QLatin1String(".json")) && !name.contains(u'/') && name != QLatin1String(".json");
}

// The stamp's time goes as text: a double, JSON's only number, cannot hold
// nanoseconds since 1970 exactly.
history_index::Stamp stampOf(const Members& record)
{
    bool isNumber = false;
    const qint64 modified = record.text("modified").toLongLong(&isNumber);
    if (!isNumber)
        record.fail(QStringLiteral("has a \"modified\" that is no whole number"));
    return {record.whole("size", 0, std::numeric_limits<qint32>::max()), modified};
}

Card cardOf(const QJsonValue& json, const QString& file, const QString& where)
{
    const Members card(json, where);
    Card read;
    read.key = {file, static_cast<int>(card.whole("turn", 1, game::SheetBoxCount)),
                static_cast<int>(card.whole("roll", 1, rules::RollsPerTurn))};
    read.cost = card.number("cost", CardLeastCost, LargestCost);
    if (!card.has("answers"))
        return read;
    read.answers = static_cast<int>(card.whole("answers", 1, std::numeric_limits<qint32>::max()));
    read.right = static_cast<int>(card.whole("right", 0, read.answers));
    read.stage = static_cast<int>(card.whole("stage", 1, StageCount));
    read.due = QDate::fromString(card.text("due"), Qt::ISODate);
    if (!read.due.isValid())
        card.fail(QStringLiteral("has a \"due\" that is no date"));
    return read;
}

DeckRecord recordOf(const Members& record, const QString& file, const QString& where)
{
    DeckRecord read{stampOf(record), {}};
    std::set<std::pair<int, int>> decisions;
    const QJsonArray cards = record.list("cards");
    for (qsizetype at = 0; at < cards.size(); ++at) {
        Card card = cardOf(cards[at], file, QStringLiteral("card %1 of %2").arg(at + 1).arg(where));
        if (!decisions.emplace(card.key.turn, card.key.roll).second)
            record.fail(QStringLiteral("holds turn %1, roll %2 twice").arg(card.key.turn).arg(card.key.roll));
        read.cards.push_back(std::move(card));
    }
    return read;
}

Deck deckOf(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (document.isNull())
        throw Damage{QStringLiteral("not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset)};
    const QJsonValue format = document.object().value(QLatin1String("format"));
    if (!document.isObject() || format.toString() != FormatName)
        throw Damage{QStringLiteral("not a drill deck")};
    const Members deck(document.object(), QStringLiteral("the deck"));
    if (const qint64 version = deck.whole("version", 0, std::numeric_limits<qint32>::max()); version != FormatVersion)
        throw Damage{QStringLiteral("version %1, where this program reads version %2").arg(version).arg(FormatVersion)};

    Deck read;
    const QJsonArray records = deck.list("records");
    for (qsizetype at = 0; at < records.size(); ++at) {
        const QString where = QStringLiteral("record %1").arg(at + 1);
        const Members record(records[at], where);
        const QString file = record.text("file");
        if (!isRecordName(file))
            record.fail(QStringLiteral("names \"%1\", which is no record's file name").arg(file));
        if (!read.records.emplace(file, recordOf(record, file, where)).second)
            record.fail(QStringLiteral("names \"%1\", named before").arg(file));
    }
    return read;
}

QJsonObject cardJson(const Card& card)
{
    QJsonObject json{{key("turn"), card.key.turn}, {key("roll"), card.key.roll}, {key("cost"), card.cost}};
    if (card.answers == 0)
        return json;
    json.insert(key("stage"), card.stage);
    json.insert(key("due"), card.due.toString(Qt::ISODate));
    json.insert(key("answers"), card.answers);
    json.insert(key("right"), card.right);
    return json;
}

} // namespace

bool isRightAnswer(double cost)
{
    return classOf(cost) <= DecisionClass::Inaccuracy;
}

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
    return const_cast<Card*>(std::as_const(*this).find(key));
}

std::vector<Card> dueCards(const Deck& deck, QDate day, std::size_t most)
{
    std::vector<Card> due;
    for (const auto& [file, record] : deck.records)
        std::ranges::copy_if(record.cards, std::back_inserter(due), [day](const Card& card) { return card.isDueOn(day); });
    // The key breaks ties, so that a deck always deals its cards alike.
    const auto costlier = [](const Card& a, const Card& b) { return a.cost != b.cost ? a.cost > b.cost : a.key < b.key; };
    if (due.size() > most) {
        std::ranges::partial_sort(due, due.begin() + static_cast<std::ptrdiff_t>(most), costlier);
        due.resize(most);
    } else {
        std::ranges::sort(due, costlier);
    }
    return due;
}

std::optional<QDate> nextDueDay(const Deck& deck, QDate day)
{
    std::optional<QDate> next;
    for (const auto& [file, record] : deck.records)
        for (const Card& card : record.cards)
            if (!card.isDueOn(day) && (!next || card.due < *next))
                next = card.due;
    return next;
}

void apply(Deck& deck, const Answer& answer)
{
    if (Card* card = deck.find(answer.key))
        *card = answered(*card, answer.right, answer.day);
}

Deck merged(const Deck& stored, const Deck& known, const StampNow& stampNow)
{
    std::set<QString> files;
    for (const Deck* deck : {&stored, &known})
        for (const auto& [file, record] : deck->records)
            files.insert(file);
    Deck result;
    for (const QString& file : files) {
        const std::optional<history_index::Stamp> now = stampNow(file);
        if (!now)
            continue;
        const auto storedEntry = stored.records.find(file);
        const auto knownEntry = known.records.find(file);
        const bool storedHas = storedEntry != stored.records.end();
        const bool knownHas = knownEntry != known.records.end();
        const bool knownIsCurrent = knownHas && knownEntry->second.stamp == *now;
        const bool storedIsCurrent = storedHas && storedEntry->second.stamp == *now;
        const bool takeKnown = !storedHas || (knownIsCurrent && !storedIsCurrent);
        result.records.emplace(file, takeKnown ? knownEntry->second : storedEntry->second);
    }
    return result;
}

QByteArray toJson(const Deck& deck)
{
    QJsonArray records;
    for (const auto& [file, record] : deck.records) {
        QJsonArray cards;
        for (const Card& card : record.cards)
            cards.append(cardJson(card));
        records.append(QJsonObject{{key("file"), file},
                                   {key("size"), record.stamp.size},
                                   {key("modified"), QString::number(record.stamp.modified)},
                                   {key("cards"), cards}});
    }
    const QJsonObject json{{key("format"), QString(FormatName)}, {key("version"), FormatVersion}, {key("records"), records}};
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
