#include "core/coach/GameRecorder.h"

#include "core/coach/GameCoach.h"
#include "core/coach/RecordStore.h"
#include "core/runtime/SafeFile.h"

namespace coach {

namespace {

// The local time with its offset written out, so that the record tells
// when the game was played wherever it is read.
QDateTime withOffset(const QDateTime& time)
{
    return time.toOffsetFromUtc(time.offsetFromUtc());
}

} // namespace

GameRecorder::GameRecorder(const game::Game& game, QString directory, const GameCoach* coach, Clock clock)
    : m_game{game}
    , m_directory{std::move(directory)}
    , m_coach{coach}
    , m_clock{std::move(clock)}
{
    m_game.addObserver(*this);
}

// The last chance for the records a failure kept; nobody is left to tell.
GameRecorder::~GameRecorder()
{
    m_game.removeObserver(*this);
    if (m_unwritten)
        m_kept.push_back({m_file, m_record});
    writeKept();
}

// A new game: the last one's record stays as it was last written, or is
// kept until it can be.
void GameRecorder::sheetCleared()
{
    if (m_unwritten)
        m_kept.push_back({m_file, std::move(m_record)});
    m_unwritten = false;
    m_record = {};
    m_record.started = withOffset(m_clock());
    m_file.clear();
}

void GameRecorder::boxFixed(int, int, int)
{
    // A box fixed in a turn the transcript left out adds nothing to record.
    const std::vector<game::PlayedTurn>& turns = m_game.transcript().turns;
    if (!m_record.started.isValid() || turns.size() == m_record.turns.size())
        return;
    m_record.turns = turns;
    m_record.ended = withOffset(m_clock());
    m_record.adviceHidden = m_coach && m_coach->playedWithAdviceHidden();
    if (m_record.finished() && m_coach && m_coach->review())
        m_record.summary = summaryOf(*m_coach->review());
    write();
}

void GameRecorder::write()
{
    // What killed copies left in the folder goes before this copy adds to it.
    if (!m_swept) {
        runtime::removeAbandonedTemporaries(m_directory);
        m_swept = true;
    }
    if (m_file.isEmpty())
        m_file = newRecordFile(m_directory, m_record.started);
    const bool hadFailed = m_unwritten || !m_kept.empty();
    try {
        writeRecord(m_file, m_record);
        m_unwritten = false;
        if (m_record.finished())
            addToIndex(m_file, m_record);
    } catch (const RecordError& error) {
        m_unwritten = true;
        if (m_onWriteFailed)
            m_onWriteFailed(error.message());
    }
    const bool allWritten = writeKept() && !m_unwritten;
    if (hadFailed && allWritten && m_onAllWritten)
        m_onAllWritten();
}

bool GameRecorder::writeKept()
{
    std::erase_if(m_kept, [](const KeptRecord& kept) {
        try {
            writeRecord(kept.file, kept.record);
            return true;
        } catch (const RecordError&) {
            return false;
        }
    });
    return m_kept.empty();
}

} // namespace coach
