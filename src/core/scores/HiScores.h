#pragma once

#include "core/scores/HiScoreFile.h"
#include "core/scores/HiScoreTable.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <functional>

namespace scores {

// The best-ten table between the file and the rank board. One display loads
// it, may rank a finished game into it, lets the player name the new row,
// and saves it when a game placed. The store keeps the table the last
// display left, which stands for the file while there is none: the default
// entries at first, later a new entry and name whose saving failed too.
class HiScores
{
public:
    // Where a program in appDir keeps its table. Tests put it elsewhere.
    using FileLocator = std::function<HiScoreFile(const QString& appDir)>;

    void setFileLocator(FileLocator locator) { m_locateFile = std::move(locator); }

    const HiScoreTable& table() const { return m_table; }

    // The row the current display gave to a new total, or -1.
    int NewRank() const { return m_newRank; }
    void clearNewRank() { m_newRank = -1; }

    // The table from the file beside appDir; while there is no file, the
    // table stays as the last display left it. Throws InOutError.
    void LoadHiScores(const QString& appDir);
    void RecordScore(int grandTotal, QDate today);
    // Throws InOutError.
    void SaveHiScores(const QString& appDir) const;

    // Names the new row, cut to what its field holds. Does nothing while
    // there is no new row.
    void setNewName(QStringView name);

private:
    FileLocator m_locateFile{[](const QString& appDir) { return HiScoreFile::locate(appDir); }};
    HiScoreTable m_table{defaultHiScores()};
    int m_newRank{-1};
};

} // namespace scores
