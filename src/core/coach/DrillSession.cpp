/*
 * Deals a session from the deck and carries its answers back to the deck's file. Opening loads the
 * deck, refreshes it from the records, saves it if needed, then deals. Each answer joins a pending
 * list that a save merges into the file, and the merged deck replaces the one held here.
 */
#include "core/coach/DrillSession.h"

namespace coach {

DrillSession::DrillSession(QString recordsDirectory, QString deckFile, QDate day, DeckCache* cache)
    : m_recordsDirectory{std::move(recordsDirectory)}
    , m_deckFile{std::move(deckFile)}
    , m_day{day}
    , m_cache{cache}
{}

DrillSession DrillSession::open(const QString& recordsDirectory, const QString& deckFile,
                                const strategy::StateTable& table, QDate day, DeckCache* cache)
{
    DrillSession session(recordsDirectory, deckFile, day, cache);
    LoadedDeck loaded = cache ? cache->load(deckFile) : loadDeck(deckFile);
    if (loaded.damaged)
        session.m_problems << loaded.damaged->message()
                                  + QStringLiteral(". The deck is made again from the records: its cards are back, "
                                                   "their schedule is lost.");
    if (loaded.unreadable)
        session.m_problems << loaded.unreadable->message()
                                  + QStringLiteral(". The cards come from the records, every one due.");
    const Refreshed refreshed = refreshDeck(loaded.deck, recordsDirectory, table);
    for (const RecordError& error : refreshed.unreadable)
        session.m_problems << error.message() + QStringLiteral(": no card comes from it.");
    session.m_deck = std::move(loaded.deck);
    // A damaged file is written over even when the refresh changed nothing. Saving comes before
    // dealing because the merge can bring in another copy's answers, which move due days.
    if (refreshed.changed || loaded.damaged)
        session.save();

    const Valuation valuation(table);
    // The limit applies before the records are read, and a card that fails is not replaced: with
    // 30 due and one failing, 19 are dealt.
    for (const Card& card : dueCards(session.m_deck, day, MostCards)) {
        try {
            session.m_cards.push_back({card, exerciseOf(card, recordsDirectory, valuation)});
        } catch (const RecordError& error) {
            session.m_problems << error.message() + QStringLiteral(": its card is left out.");
        }
    }
    return session;
}

bool DrillSession::answer(std::size_t card, double cost)
{
    const bool right = isRightAnswer(cost);
    // An index out of range throws here, before anything is recorded.
    m_pending.push_back({m_cards.at(card).card.key, right, m_day});
    m_costs.push_back(cost);
    save();
    return right;
}

void DrillSession::save()
{
    try {
        SavedDeck saved = saveDeck(m_deckFile, m_recordsDirectory, m_deck, m_pending);
        // The cache copies the deck before the move below empties it.
        if (m_cache)
            m_cache->keep(m_deckFile, saved);
        m_deck = std::move(saved.deck);
        m_pending.clear();
        m_unsaved.reset();
    } catch (const RecordError& error) {
        // The pending answers stay, in order, and the deck here is still without them, so the next
        // save applies each once.
        m_unsaved = error.message();
    }
}

SessionResult DrillSession::result() const
{
    SessionResult result;
    // Counted from the costs, so answers not yet saved are included.
    for (const double cost : m_costs) {
        ++result.answered;
        result.right += isRightAnswer(cost) ? 1 : 0;
        result.cost += cost;
        ++result.classCounts[static_cast<std::size_t>(classOf(cost))];
    }
    return result;
}

} // namespace coach
