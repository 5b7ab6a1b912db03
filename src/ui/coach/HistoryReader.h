#pragma once

#include "core/coach/RecordStore.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <thread>

namespace strategy {
class StateTable;
}

namespace coach_view {

// Reads a folder's history on a thread of its own, so that the window
// showing it never waits for the files: it tells how far it has come, then
// what it read, on the thread that asked. A new reading, stop() or the
// reader's end stops the one under way, whose outcome is never told.
class HistoryReader : public QObject
{
    Q_OBJECT

public:
    // The table must outlive the reader: it values the records kept without
    // their review.
    explicit HistoryReader(const strategy::StateTable& table, QObject* parent = nullptr);
    ~HistoryReader() override;

    void read(const QString& directory);
    void stop();
    bool isReading() const { return m_reading; }

signals:
    // Ten times a second at most, however fast the files go.
    void progressed(qsizetype read, qsizetype toRead);
    void finished(const coach::History& history);
    // The folder cannot be listed: why, in words for the player.
    void failed(const QString& message);

private:
    // On the reading threads.
    void noteProgress(int reading, qsizetype read, qsizetype toRead);
    // On the thread that asked.
    void tellProgress(int reading);

    const strategy::StateTable& m_table;
    int m_current{};  // the reading whose outcome is told, by its count
    bool m_reading{};
    std::atomic<qsizetype> m_read{0};
    std::atomic<qsizetype> m_toRead{0};
    std::atomic<bool> m_progressPosted{false};
    std::atomic<qint64> m_lastTold{0};  // in milliseconds of the steady clock
    // Last, so that the reading stops before anything it reports to goes.
    std::jthread m_thread;
};

} // namespace coach_view
