#pragma once

#include "core/scores/HiScoreFile.h"
#include "core/scores/HiScoreTable.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <functional>

namespace scores {

// The best-ten table in memory. It means something only during one display
// of the rank board: the display loads it, may rank a finished game into it,
// lets the player name the new row, and saves it when a game placed.
class HiScores
{
public:
    // Where a program in appDir keeps its table. Tests put it elsewhere.
    using FileLocator = std::function<HiScoreFile(const QString& appDir)>;

    HiScoreFile fileFor(const QString& appDir) const { return m_locateFile(appDir); }
    void setFileLocator(FileLocator locator) { m_locateFile = std::move(locator); }

    const HiScoreTable& table() const { return m_table; }

    // The row the current display gave to a new total, or -1.
    int NewRank() const { return m_newRank; }
    void clearNewRank() { m_newRank = -1; }

    // The table from the file, or the given one while there is no file.
    void LoadHiScores(const HiScoreFile& file, const HiScoreTable& whenNoFile);
    void RecordScore(int grandTotal, QDate today);
    void SaveHiScores(const HiScoreFile& file) const { file.save(m_table); }

    // Names the new row, cut to what its field holds. Does nothing while
    // there is no new row.
    void setNewName(QStringView name);

private:
    FileLocator m_locateFile{[](const QString& appDir) { return HiScoreFile::locate(appDir); }};
    HiScoreTable m_table{};
    int m_newRank{-1};
};

} // namespace scores
