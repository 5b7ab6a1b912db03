#pragma once

#include "core/runtime/InOutError.h"
#include "core/scores/HiScoreFile.h"
#include "core/scores/HiScoreTable.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

namespace scores {

// A read or save of the table that failed while a finished game waited for
// it, as the player is asked about it.
struct FailedAccess
{
    // Names the file and the reason.
    QString error;
    // The file in the user's data directory that the game can be ranked into
    // and saved in instead; empty when that is the file that failed, which
    // can only be tried again.
    QString elsewhere;
    // The table could not be read; otherwise it could not be saved.
    bool reading{};
};

// The file a display read its table from, when it is damaged.
struct DamagedTable
{
    QString file;
    qint64 size{};
};

// What became of a finished game's row once the player named it.
enum class SaveOutcome {
    // The file holds it.
    Saved,
    // Rows that other copies of the game saved meanwhile leave no room for
    // it; the file keeps theirs.
    NoLongerPlaces,
    // The file could not be written and the player gave the row up.
    Discarded,
};

// The best-ten table between the file and the rank board, and what is
// written when. Every display loads the table afresh; one at the end of a
// game ranks the game's total into it, and once the player has named the
// new row it is saved: merged into the file as it is then, under the lock
// that every copy of the game takes, so that rows other copies saved
// meanwhile stay. While there is no file the table last read or written
// stands for it: the default entries at first.
class HiScores
{
public:
    // Where a program in appDir keeps its table. Tests put it elsewhere.
    using FileLocator = std::function<HiScoreLocation(const QString& appDir)>;
    // Asked when a read or save fails: true tries again (in the data
    // directory when the failure offers it), false gives the game up.
    using AskAfterFailure = std::function<bool(const FailedAccess& failure)>;

    void setFileLocator(FileLocator locator) { m_locateFile = std::move(locator); }

    const HiScoreTable& table() const { return m_table; }
    // The damaged file the display's table was read from, or nothing.
    const std::optional<DamagedTable>& damage() const { return m_damage; }

    // The row a finished game holds on the board while it waits for its
    // name, or -1.
    int NewRank() const { return m_newRank; }

    // Begins a display with the table as the files hold it now. Throws
    // InOutError when a file exists but cannot be read.
    void LoadHiScores(const QString& appDir);
    // Begins the display at the end of a game. When the table cannot be
    // read the player is asked, and a yes reads the data directory's table
    // instead, which is then the table's home, or tries again; false when
    // the player gave the game up.
    bool LoadHiScoresForGame(const QString& appDir, const AskAfterFailure& ask);
    // Ranks a finished game's total into the table on display.
    void RecordScore(int grandTotal, QDate today);
    // Names the new row, without blanks at either end, cut to what its field
    // holds. Does nothing while there is no new row.
    void setNewName(QStringView name);

    // Saves the new row, once: ranks it into the file as it is now and
    // replaces the file. When that fails the player is asked; a save that
    // goes to the data directory makes that file the home of the table for
    // the rest of the run. Afterwards the table on display is the one saved.
    SaveOutcome SaveHiScores(const AskAfterFailure& ask);

private:
    void locate(const QString& appDir);
    // The failure of an access to file, as the player is asked about it.
    FailedAccess failureOf(const runtime::InOutError& error, const HiScoreFile& file, bool reading) const;
    // The files a table for a save into target is read from, the first that
    // exists first.
    std::vector<const HiScoreFile*> sourcesFor(const HiScoreFile& target) const;
    // The table as the files hold it now, read for a save into target.
    HiScoreTable storedTable(const HiScoreFile& target) const;
    // Begins a display with the table stored for the home.
    void loadForDisplay();
    // Merges the new row into target's table and returns its row there, or
    // -1. Throws InOutError.
    int saveInto(const HiScoreFile& target);
    void moveToDataDirectory();
    // No row waits for a name any more; the board shows the given table.
    void endNewRow(const HiScoreTable& shown);

    FileLocator m_locateFile{[](const QString& appDir) { return locateHiScores(appDir); }};
    std::optional<HiScoreLocation> m_location;
    // A save went to the user's data directory: the table lives there now.
    bool m_movedToDataDirectory{};
    // The table last read or written.
    HiScoreTable m_stored{defaultHiScores()};
    HiScoreTable m_table{defaultHiScores()};
    std::optional<DamagedTable> m_damage;
    int m_newRank{-1};

    // The finished game waiting to be saved.
    struct NewRow
    {
        int score{};
        QDate date;
        QString name;
    };
    std::optional<NewRow> m_newRow;
};

} // namespace scores
