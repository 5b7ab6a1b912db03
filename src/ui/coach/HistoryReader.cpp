#include "ui/coach/HistoryReader.h"

#include "core/coach/Valuation.h"

#include <chrono>
#include <memory>
#include <variant>

namespace coach_view {

namespace {

constexpr qint64 ProgressIntervalMs = 100;

} // namespace

HistoryReader::HistoryReader(const strategy::StateTable& table, QObject* parent)
    : QObject(parent)
    , m_table{table}
{
}

HistoryReader::~HistoryReader() = default;

void HistoryReader::read(const QString& directory)
{
    // Stops the reading under way and waits for it, which takes a record's time.
    m_thread = std::jthread();
    const int reading = ++m_current;
    m_reading = true;
    m_read = 0;
    m_toRead = 0;
    m_lastTold = 0;
    m_thread = std::jthread([this, directory, reading](std::stop_token stop) {
        const coach::Valuation valuation(m_table);
        using Outcome = std::variant<coach::History, QString>;
        auto outcome = std::make_shared<Outcome>();
        try {
            std::optional<coach::History> read = coach::readHistory(
                directory, &valuation,
                [this, reading](qsizetype done, qsizetype toRead) { noteProgress(reading, done, toRead); }, stop);
            if (!read)
                return;
            *outcome = std::move(*read);
        } catch (const coach::RecordError& error) {
            *outcome = error.message();
        }
        QMetaObject::invokeMethod(
            this,
            [this, reading, outcome] {
                if (reading != m_current || !m_reading)
                    return;
                m_reading = false;
                if (const auto* history = std::get_if<coach::History>(outcome.get()))
                    emit finished(*history);
                else
                    emit failed(std::get<QString>(*outcome));
            },
            Qt::QueuedConnection);
    });
}

void HistoryReader::stop()
{
    m_thread.request_stop();
    m_reading = false;
}

// The threads count on: the furthest count is kept, and one report waits
// for the event loop at a time, a tenth of a second at least after the
// last. Drawing the progress takes the window's thread, which on a small
// machine takes a processor from the reading.
void HistoryReader::noteProgress(int reading, qsizetype read, qsizetype toRead)
{
    qsizetype furthest = m_read;
    while (read > furthest && !m_read.compare_exchange_weak(furthest, read)) {
    }
    m_toRead = toRead;
    const qint64 now = std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
    if (now - m_lastTold < ProgressIntervalMs || m_progressPosted.exchange(true))
        return;
    m_lastTold = now;
    QMetaObject::invokeMethod(this, [this, reading] { tellProgress(reading); }, Qt::QueuedConnection);
}

void HistoryReader::tellProgress(int reading)
{
    m_progressPosted = false;
    if (reading == m_current && m_reading)
        emit progressed(m_read, m_toRead);
}

} // namespace coach_view
