#pragma once

#include "core/coach/GameRecord.h"
#include "core/game/Game.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace coach {

class GameCoach;

// Records every game it sees begin on the game it follows (it must know
// when the game began): the game's transcript of whole turns, each roll's
// dice and each box fixed. The record is written after every fixed box, so
// a crash loses at most the turn in play. A game dropped by New Game or by
// the end of the program keeps its record, unfinished; a game dropped
// before its first box leaves none. A finished game's record goes into the
// history's index too, so the next history need not read it again.
//
// Given the coach that follows the same game, it keeps the coach's review
// of a finished game in its record, and whether the game was played with
// the advice hidden.
class GameRecorder : private game::GameObserver
{
public:
    using Clock = std::function<QDateTime()>;

    GameRecorder(const game::Game& game, QString directory, const GameCoach* coach = nullptr,
                 Clock clock = &QDateTime::currentDateTime);
    ~GameRecorder() override;

    GameRecorder(const GameRecorder&) = delete;
    GameRecorder& operator=(const GameRecorder&) = delete;

    // Called with the message when a record cannot be written. The record
    // is kept and written whole again after the next box, of this game or
    // of the next ones, and once more when the recorder goes.
    void setOnWriteFailed(std::function<void(const QString& message)> onWriteFailed)
    {
        m_onWriteFailed = std::move(onWriteFailed);
    }
    // Called when every record kept after a failure has been written.
    void setOnAllWritten(std::function<void()> onAllWritten) { m_onAllWritten = std::move(onAllWritten); }

    // The game being recorded, or the last one, and its file: empty until
    // its first box is written.
    const GameRecord& record() const { return m_record; }
    const QString& file() const { return m_file; }

private:
    void sheetCleared() override;
    void boxFixed(int section, int box, int score) override;

    void write();
    // Writes the records of earlier games kept after a failure; true when
    // none is left.
    bool writeKept();

    const game::Game& m_game;
    const QString m_directory;
    const GameCoach* m_coach{};
    Clock m_clock;
    std::function<void(const QString&)> m_onWriteFailed;
    std::function<void()> m_onAllWritten;

    GameRecord m_record;
    QString m_file;
    bool m_unwritten{};  // the last write of this game failed
    bool m_swept{};  // the folder's abandoned new files were removed

    struct KeptRecord
    {
        QString file;
        GameRecord record;
    };
    std::vector<KeptRecord> m_kept;  // earlier games whose last write failed
};

} // namespace coach
