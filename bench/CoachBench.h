#pragma once

// What the benchmarks of the coach's windows share: games played and
// recorded through the core, and how long the event loop stalls.
#include "core/coach/GameRecorder.h"
#include "core/game/Game.h"
#include "core/sim/Policies.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <random>

// Knows when the game it follows is over.
struct GameOver : game::GameObserver
{
    void gameOver() override { over = true; }
    bool over{};
};

// Plays a game through the core with a greedy or an optimal player while a
// recorder writes it into the directory, and returns its record.
inline coach::GameRecord playRecordedGame(std::uint32_t seed, sim::Policy& policy, const QString& directory)
{
    sim::Random dice{seed};
    sim::Random choices{~std::uint64_t{seed}};
    GameOver observer;
    game::Game game([&dice](int range) { return std::uniform_int_distribution<int>{0, range - 1}(dice); }, observer);
    coach::GameRecorder recorder(game, directory);
    while (!observer.over)
        sim::apply(game, policy.next(game, choices));
    return recorder.record();
}

// The longest time the event loop goes without turning while it lives, as
// a timer of 2 ms finds it: what the desk would take to answer a click at
// worst. A timer of no interval would keep the thread busy, and take the
// processor from the threads that work.
class LongestStall
{
public:
    LongestStall()
    {
        m_ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] { tick(); });
        m_ticks.start(TickMs);
        m_clock.start();
    }

    double milliseconds()
    {
        tick();
        return static_cast<double>(m_longest) / 1e6;
    }

private:
    static constexpr int TickMs = 2;

    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_ticks;
    QElapsedTimer m_clock;
    qint64 m_last{};
    qint64 m_longest{};
};
