/*
 * Prints a recorded game's review, a folder's history or the drill cards due today, each as one
 * indented JSON document or as aligned text. The three functions at the end load their data
 * through coach::, turn a RecordError that stops the command into BadInput, and hand the result to
 * the formatters above them. Review and history share one JSON object of figures, and review and
 * drill share one of choices, so a member is rounded alike wherever it appears. All values rest on
 * one strategy table, computed at the first need. Notices about skipped records go to err, which
 * leaves the JSON on out whole.
 */
#include "CoachRecords.h"

#include "CoachInput.h"
#include "CoachOutput.h"

#include "core/coach/DrillStore.h"
#include "core/coach/RecordStore.h"
#include "core/coach/Review.h"
#include "core/strategy/StateTable.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace cli {
namespace {

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

QString dateText(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Two decimals, padded on the left to the width, which is a minimum: 7.5 at width 8 takes four
// spaces, while a longer number pushes what follows it to the right.
QString number(double value, int width = 0)
{
    return QStringLiteral("%1").arg(value, width, 'f', 2);
}

// The sign is joined on before the padding, so that it stands against the digits: 3.2 at width 8
// gives three spaces and +3.20. Zero takes a plus too.
QString signedNumber(double value, int width = 0)
{
    return QStringLiteral("%1").arg((value >= 0 ? QStringLiteral("+") : QString()) + number(value), width);
}

QJsonObject classCountsJson(const coach::ClassCounts& counts)
{
    QJsonObject json;
    // The count is looked up by the class's enum value, the index ClassCounts goes by, and not by
    // the band's place in the table.
    for (const coach::ClassBand& band : coach::ClassBands)
        json.insert(key(band.name), counts[static_cast<std::size_t>(band.decisionClass)]);
    return json;
}

QJsonObject leaksJson(const coach::Leaks& leaks)
{
    QJsonObject json;
    for (const auto& split : coach::splitsOf(leaks)) {
        QJsonObject parts;
        // One index serves the part's name and its value, so partName must number the parts in the
        // order of the parts themselves.
        for (std::size_t part = 0; part < split.parts.size(); ++part)
            parts.insert(key(split.partName(part)), rounded(split.parts[part]));
        json.insert(key(split.name), parts);
    }
    return json;
}

// The mean cost of an unforced decision; nothing of a game without one.
QJsonValue costPerUnforcedJson(const coach::ReviewSummary& summary)
{
    // A default QJsonValue is null: the member stays in the object, and a reader can tell a game
    // without unforced decisions from one that cost 0 for each. The test also keeps a zero count
    // out of the division.
    return summary.unforced == 0 ? QJsonValue() : QJsonValue(rounded(summary.cost / summary.unforced));
}

// What a game's review and its summary in the history share.
QJsonObject figuresJson(const coach::ReviewSummary& summary)
{
    // parMinusCost is rounded from the exact difference, so it can differ in the last digit from
    // the difference of the two rounded members. The accuracy keeps one decimal: 93.46 becomes
    // 934.6, then 935, then 93.5.
    return {{key("parAtStart"), rounded(summary.parAtStart)},
            {key("luck"), rounded(summary.luck)},
            {key("cost"), rounded(summary.cost)},
            {key("parMinusCost"), rounded(summary.parAtStart - summary.cost)},
            {key("accuracy"), std::round(summary.accuracy * 10) / 10},
            {key("classes"), classCountsJson(summary.classCounts)},
            {key("unforced"), summary.unforced},
            {key("costPerUnforced"), costPerUnforcedJson(summary)},
            {key("leaks"), leaksJson(summary.leaks)}};
}

// Where the cost went, split by split; of the boxes, the three that cost most.
void printLeaksText(const coach::Review& review, QTextStream& out)
{
    out << "Unforced decisions " << review.unforced << " of " << review.decisions.size();
    if (review.unforced > 0)
        out << ", costing " << number(review.cost / review.unforced) << " each";
    out << "; par - cost " << number(review.parAtStart - review.cost) << '\n';
    out << "Cost by roll: " << coach::leakPartsText(review.leaks, coach::LeakSplit::ByRoll) << "; "
        << coach::leakPartsText(review.leaks, coach::LeakSplit::ByKind) << "; "
        << coach::leakPartsText(review.leaks, coach::LeakSplit::ByBonusRace) << '\n';
    if (const QString costliest = coach::costliestBoxesText(review.leaks, coach::Review::CostliestCount);
        !costliest.isEmpty())
        out << "Costliest turns by box: " << costliest << '\n';
}

const strategy::StateTable& table()
{
    // Computed at the first call and kept to the end of the program, so a command that needs no
    // values never computes it and the others do so once. The reference returned stays valid for
    // every Valuation built on it.
    static const strategy::StateTable computed = *strategy::StateTable::compute();
    return computed;
}

// A decision as review --json prints it, without its luck.
QJsonObject choicesJson(const coach::Decision& decision)
{
    // The decision must have been valued already, since cost, class and unforced are worked out
    // from the totals of its chosen, best and second-best choices. Drill cards are printed through
    // this as well, which is why luck is added by decisionJson.
    return {{key("turn"), decision.turn},
            {key("position"), positionJson(decision.position)},
            {key("chosen"), choiceJson(decision.chosen)},
            {key("best"), choiceJson(decision.best)},
            {key("cost"), rounded(decision.cost())},
            {key("class"), key(coach::bandOf(decision.decisionClass()).name)},
            {key("unforced"), coach::isUnforced(decision)}};
}

QJsonObject decisionJson(const coach::Decision& decision)
{
    QJsonObject json = choicesJson(decision);
    json.insert(key("luck"), rounded(decision.luck));
    return json;
}

// The choice made and the best one with their values, and the cost with its class.
void printChoices(const coach::Decision& decision, QTextStream& out)
{
    // The three numbers share a width so that they stand under one another. Each is rounded by
    // itself: a best of 200.004 and a chosen of 198.996 print as 200.00 and 199.00, and their cost
    // of 1.008 as 1.01.
    out << "  chosen " << number(decision.chosen.expectedTotal, 7) << "  " << choiceText(decision.chosen) << '\n';
    out << "  best   " << number(decision.best.expectedTotal, 7) << "  " << choiceText(decision.best) << '\n';
    out << "  cost   " << number(decision.cost(), 7) << "  " << coach::bandOf(decision.decisionClass()).name << '\n';
}

void printReviewJson(const QString& file, const coach::GameRecord& record, const coach::Review& review,
                     QTextStream& out)
{
    QJsonArray decisions;
    for (const coach::Decision& decision : review.decisions)
        decisions.append(decisionJson(decision));
    // The shared figures come first and the members that only a single game's review has are added
    // to them. A name used in both would replace the figure, so new names must differ from those
    // in figuresJson.
    QJsonObject json = figuresJson(coach::summaryOf(review));
    json.insert(key("file"), file);
    json.insert(key("date"), record.started.toString(Qt::ISODate));
    json.insert(key("ended"), record.ended.toString(Qt::ISODate));
    json.insert(key("finished"), review.finished);
    json.insert(key("finalTotal"), review.finalTotal);
    json.insert(key("adviceHidden"), review.adviceHidden);
    json.insert(key("decisions"), decisions);
    out << QJsonDocument(json).toJson(QJsonDocument::Indented);
}

void printReviewText(const QString& file, const coach::GameRecord& record, const coach::Review& review,
                     QTextStream& out)
{
    out << "Review of " << file << '\n';
    out << "Played " << dateText(record.started) << " to " << record.ended.toString(QStringLiteral("HH:mm"))
        << " (" << record.started.timeZoneAbbreviation() << ")";
    if (review.finished)
        out << ", finished.\n";
    else
        out << QStringLiteral(", unfinished after %1 of 15 turns: its decisions so far.\n").arg(record.turns.size());
    if (review.adviceHidden)
        out << "Played with the advice hidden until each choice was made.\n";
    // Each roll moves the expected total by its luck and each choice lowers it by its cost, so the
    // sum from par is what the game is worth where the record stops. Par 245.0 with luck +6.5 and
    // cost 12.0 is worth 239.5.
    const double worth = review.parAtStart + review.luck - review.cost;
    out << "  Par at the start  " << number(review.parAtStart, 8) << '\n';
    out << "  + luck            " << signedNumber(review.luck, 8) << '\n';
    out << "  - cost            " << number(review.cost, 8) << '\n';
    // A finished game has nothing left to expect, so its real total stands as the result;
    // otherwise the worth does, with the points fixed so far beside it. That label is two
    // characters longer, hence width 6 in place of 8, and the numbers end in the same column.
    if (review.finished)
        out << "  = final total     " << QStringLiteral("%1").arg(review.finalTotal, 8) << '\n';
    else
        out << "  = worth at the stop " << number(worth, 6) << " (points fixed: " << review.finalTotal << ")\n";
    out << "Accuracy " << QString::number(review.accuracy, 'f', 1) << ": " << coach::classCountsText(review.classCounts)
        << '\n';
    printLeaksText(review, out);
    for (const coach::Decision& decision : review.decisions) {
        out << "\nTurn " << decision.turn << ", " << positionText(decision.position) << '\n';
        out << "  luck   " << signedNumber(decision.luck, 7) << '\n';
        printChoices(decision, out);
    }
}

QJsonObject gameJson(const coach::GameSummary& game)
{
    // A game without a review gets no figures at all, not null ones, so a reader of the JSON must
    // test whether they are there.
    QJsonObject json = game.review ? figuresJson(*game.review) : QJsonObject{};
    json.insert(key("date"), game.started.toString(Qt::ISODate));
    json.insert(key("ended"), game.ended.toString(Qt::ISODate));
    json.insert(key("finalTotal"), game.finalTotal);
    json.insert(key("adviceHidden"), game.adviceHidden);
    json.insert(key("file"), game.file);
    return json;
}

// One row under the heading that printHistory writes: the widths here and the heading there must
// change together. A game without a review has a shorter row, with the advice and the file right
// after the total.
QString gameText(const coach::GameSummary& game)
{
    QString line = QStringLiteral("%1 %2").arg(dateText(game.started), -16).arg(game.finalTotal, 6);
    if (const std::optional<coach::ReviewSummary>& review = game.review) {
        // A dash stands for the figure a game without unforced decisions does not have. As text it
        // cannot go through number's padding, so it is padded below.
        const QString perUnforced = review->unforced == 0 ? QStringLiteral("-") : number(review->cost / review->unforced);
        // The first call fills %1 to %4 at once, which leaves %5, the only marker still there, to
        // the accuracy.
        line += QStringLiteral(" %1 %2 %3 %4 %5").arg(number(review->parAtStart, 8), signedNumber(review->luck, 8),
                                                      number(review->cost, 7), perUnforced.rightJustified(8))
                    .arg(review->accuracy, 9, 'f', 1);
        for (const int count : review->classCounts)
            line += QStringLiteral(" %1").arg(count, 6);
    }
    // "shown" is padded to the length of "hidden", so that the file names line up.
    return line + QStringLiteral("  %1  ").arg(game.adviceHidden ? QStringLiteral("hidden") : QStringLiteral("shown"), -6)
           + QFileInfo(game.file).fileName();
}

// Records kept without their review are valued here, which needs the table.
coach::History readHistory(const QString& directory)
{
    try {
        // The first pass goes without the table and is enough when every game already has its
        // review, or when there are no games. If just one lacks it, the whole folder is read again
        // with a valuation, and that second history is the one returned.
        coach::History history = coach::readHistory(directory);
        if (std::ranges::none_of(history.games, [](const coach::GameSummary& game) { return !game.review; }))
            return history;
        const coach::Valuation valuation(table());
        return coach::readHistory(directory, &valuation);
    } catch (const coach::RecordError& error) {
        throw BadInput{error.message()};
    }
}

// A card's place in the schedule: "new", or its stage and the day it was due.
QString scheduleText(const coach::Card& card)
{
    if (card.isNew())
        return QStringLiteral("new");
    return QStringLiteral("stage %1, due %2").arg(card.stage).arg(card.due.toString(Qt::ISODate));
}

QJsonObject cardJson(const coach::Card& card, const coach::Exercise& exercise, const QString& directory)
{
    QJsonObject json = choicesJson(exercise.decision);
    // The card's key holds the bare file name; joined to the folder it becomes a path that
    // printReview can open.
    json.insert(key("file"), QDir(directory).filePath(card.key.file));
    json.insert(key("roll"), card.key.roll);
    json.insert(key("stage"), card.stage);
    // Null for a new card, which has no due day yet.
    json.insert(key("dueDate"), card.isNew() ? QJsonValue() : QJsonValue(card.due.toString(Qt::ISODate)));
    return json;
}

void printCardText(const coach::Card& card, const coach::Exercise& exercise, QTextStream& out)
{
    out << "\nTurn " << card.key.turn << ", roll " << card.key.roll << " of " << card.key.file << " ("
        << scheduleText(card) << ")\n";
    out << "  " << positionText(exercise.decision.position) << '\n';
    printChoices(exercise.decision, out);
}

} // namespace

void printDrill(const QString& directory, const QString& deckFile, bool json, QTextStream& out, QTextStream& err)
{
    coach::LoadedDeck loaded = coach::loadDeck(deckFile);
    // Neither problem ends the command: the deck that was loaded goes on to refreshDeck, which
    // brings in the cards from the records.
    for (const std::optional<coach::RecordError>& problem : {loaded.damaged, loaded.unreadable})
        if (problem)
            err << "velmo-coach: " << problem->message() << "; the cards come from the records, every one due\n";
    coach::Refreshed refreshed;
    try {
        // Changes the loaded deck in place, so it must come before dueCards looks at it. An error
        // thrown here ends the command, while the records listed in refreshed.unreadable are only
        // named and passed over.
        refreshed = coach::refreshDeck(loaded.deck, directory, table());
    } catch (const coach::RecordError& error) {
        throw BadInput{error.message()};
    }
    for (const coach::RecordError& error : refreshed.unreadable)
        err << "velmo-coach: skipped " << error.message() << '\n';

    const std::vector<coach::Card> due = coach::dueCards(loaded.deck, QDate::currentDate());
    const coach::Valuation valuation(table());
    // JSON must be one document, so its cards are gathered and written after the loop; text is
    // written card by card.
    QJsonArray cards;
    if (!json)
        out << "Cards due in " << QDir::toNativeSeparators(deckFile) << ", most costly first:\n";
    for (const coach::Card& card : due) {
        // The try stands inside the loop so that a record that fails now costs its own card alone
        // and the cards after it are still printed.
        try {
            const coach::Exercise exercise = coach::exerciseOf(card, directory, valuation);
            if (json)
                cards.append(cardJson(card, exercise, directory));
            else
                printCardText(card, exercise, out);
        } catch (const coach::RecordError& error) {
            err << "velmo-coach: skipped " << error.message() << '\n';
        }
    }
    if (json) {
        out << QJsonDocument(QJsonObject{{key("due"), cards}}).toJson(QJsonDocument::Indented);
        return;
    }
    if (due.empty())
        out << "(none)\n";
    out << QStringLiteral("\n%1 of the deck's %2 cards are due.\n").arg(due.size()).arg(loaded.deck.cardCount());
}

void printReview(const QString& file, bool json, QTextStream& out)
{
    coach::GameRecord record;
    // Nothing has been written to out at this point, so a record that cannot be read leaves no
    // half-printed review.
    try {
        record = coach::readRecord(file);
    } catch (const coach::RecordError& error) {
        throw BadInput{error.message()};
    }
    const coach::Review review = coach::reviewOf(record, coach::Valuation(table()));
    if (json)
        printReviewJson(file, record, review, out);
    else
        printReviewText(file, record, review, out);
}

void printHistory(const QString& directory, bool json, QTextStream& out, QTextStream& err)
{
    // This is the readHistory above, which fills in missing reviews and throws BadInput, and not
    // the one in coach.
    const coach::History history = readHistory(directory);
    for (const coach::RecordError& error : history.unreadable)
        err << "velmo-coach: skipped " << error.message() << '\n';
    if (history.indexUnused)
        err << "velmo-coach: " << history.indexUnused->message() << '\n';

    if (json) {
        QJsonArray games;
        for (const coach::GameSummary& game : history.games)
            games.append(gameJson(game));
        // The counts are cast because QJsonValue has no constructor for std::size_t and the call
        // would be ambiguous.
        const QJsonObject object{{key("games"), games}, {key("unfinished"), static_cast<int>(history.unfinished.size())},
                                 {key("unreadable"), static_cast<int>(history.unreadable.size())}};
        out << QJsonDocument(object).toJson(QJsonDocument::Indented);
        return;
    }
    out << "Games recorded in " << QDir::toNativeSeparators(directory) << ", newest first:\n";
    out << "Date               Total      Par     Luck    Cost Per unf.  Accuracy  Exact Inacc. Mist. Blund.  Advice  File\n";
    for (const coach::GameSummary& game : history.games)
        out << gameText(game) << '\n';
    if (history.games.empty())
        out << "(none)\n";
    if (const std::size_t unfinished = history.unfinished.size(); unfinished > 0)
        out << QStringLiteral("%1 unfinished game%2 left out.\n")
                   .arg(unfinished)
                   .arg(unfinished == 1 ? QString() : QStringLiteral("s"));
}

} // namespace cli
