/*
 * Keeps the table on display, and a finished game's row that waits for its name, in step with
 * files that other copies of the game may change. A display first sets the location, then reads
 * the table into m_stored and shows a copy of it. Recording a score changes only that copy; saving
 * ranks the score again into a table read afresh. An InOutError from a read or save is put to the
 * player, and the loops repeat until the access works or the player declines.
 */
#include "core/scores/HiScores.h"

#include <QFileInfo>

#include <cassert>
#include <vector>

namespace scores {

void HiScores::LoadHiScores(const QString& appDir)
{
    locate(appDir);
    loadForDisplay();
}

void HiScores::loadForDisplay()
{
    // Comes first, so that a read that throws leaves the damage and the board as they were.
    m_stored = storedTable(m_location->home);
    m_damage.reset();
    // Only the first file that exists is examined: behind an existing home, a damaged seed goes
    // unreported.
    for (const HiScoreFile* source : sourcesFor(m_location->home)) {
        if (!QFileInfo::exists(source->path()))
            continue;
        if (const std::optional<qint64> size = source->damagedSize())
            m_damage = DamagedTable{source->path(), *size};
        break;
    }
    endNewRow(m_stored);
}

bool HiScores::LoadHiScoresForGame(const QString& appDir, const AskAfterFailure& ask)
{
    locate(appDir);
    for (;;) {
        try {
            loadForDisplay();
            return true;
        } catch (const runtime::InOutError& error) {
            const FailedAccess failure = failureOf(error, m_location->home, true);
            if (!ask(failure))
                return false;
            // Empty once the home is the data directory's file; the loop then reads the same file
            // again.
            if (!failure.elsewhere.isEmpty()) {
                m_movedToDataDirectory = true;
                moveToDataDirectory();
            }
        }
    }
}

void HiScores::RecordScore(int grandTotal, QDate today)
{
    // Changes m_table only; m_stored stays without the row, for a save that is given up.
    m_newRank = scores::RecordScore(m_table, grandTotal, today);
    if (m_newRank != -1)
        m_newRow = NewRow{grandTotal, today, {}};
}

void HiScores::setNewName(QStringView name)
{
    if (m_newRank == -1)
        return;
    ShortString<NameCapacity>& field = m_table[m_newRank].Name;
    field.setText(name.trimmed());
    // The cut may end on a blank.
    field.setText(field.text().trimmed());
    // Read back from the field, so that the file gets the same cut name as the board.
    m_newRow->name = field.text();
}

SaveOutcome HiScores::SaveHiScores(const AskAfterFailure& ask)
{
    assert(m_newRow && m_location);
    const HiScoreFile* target = &m_location->home;
    for (;;) {
        try {
            const int row = saveInto(*target);
            // The home moves only after a successful save: until then sourcesFor needs the old one
            // to find the player's table.
            if (row != -1 && target != &m_location->home) {
                m_movedToDataDirectory = true;
                moveToDataDirectory();
            }
            return row == -1 ? SaveOutcome::NoLongerPlaces : SaveOutcome::Saved;
        } catch (const runtime::InOutError& error) {
            const FailedAccess failure = failureOf(error, *target, false);
            if (!ask(failure)) {
                endNewRow(m_stored);
                return SaveOutcome::Discarded;
            }
            if (!failure.elsewhere.isEmpty())
                target = &m_location->dataDirectory;
        }
    }
}

void HiScores::locate(const QString& appDir)
{
    // Replaces the whole location, so an earlier move has to be applied again.
    m_location = m_locateFile(appDir);
    if (m_movedToDataDirectory)
        moveToDataDirectory();
}

FailedAccess HiScores::failureOf(const runtime::InOutError& error, const HiScoreFile& file, bool reading) const
{
    const bool canMove = file.path() != m_location->dataDirectory.path();
    return {QString::fromLocal8Bit(error.what()), canMove ? m_location->dataDirectory.path() : QString(), reading};
}

void HiScores::moveToDataDirectory()
{
    m_location->home = m_location->dataDirectory;
    m_location->seed.reset();
}

void HiScores::endNewRow(const HiScoreTable& shown)
{
    m_table = shown;
    m_newRank = -1;
    m_newRow.reset();
}

std::vector<const HiScoreFile*> HiScores::sourcesFor(const HiScoreFile& target) const
{
    // A table saved to the data directory the first time comes from where
    // the player's table was read.
    std::vector<const HiScoreFile*> sources{&target};
    // Compares addresses, not paths: target must be m_location's own object, not a copy.
    if (&target != &m_location->home)
        sources.push_back(&m_location->home);
    if (m_location->seed)
        sources.push_back(&*m_location->seed);
    return sources;
}

HiScoreTable HiScores::storedTable(const HiScoreFile& target) const
{
    for (const HiScoreFile* source : sourcesFor(target)) {
        if (std::optional<HiScoreTable> stored = source->load())
            return *stored;
    }
    return m_stored;
}

int HiScores::saveInto(const HiScoreFile& target)
{
    // Held until the return, over read, merge and write; otherwise a row saved by another copy in
    // between would be lost.
    const auto lock = target.lock();
    HiScoreTable merged = storedTable(target);
    // The rank can differ from the board's: a total in row 9 there gives -1 here if another copy
    // has since saved a higher one.
    const int row = scores::RecordScore(merged, m_newRow->score, m_newRow->date);
    if (row != -1) {
        merged[row].Name.setText(m_newRow->name);
        target.save(merged);
    }
    // Not reached when the save throws, so m_newRow survives for the next try.
    m_stored = merged;
    endNewRow(merged);
    return row;
}

} // namespace scores
