#pragma once

#include <QElapsedTimer>
#include <QTimer>

// Counts the turns of the window's thread while a test waits on something
// that must not hold it: a thread held by a call ticks no more.
class ThreadTicks {
public:
    explicit ThreadTicks(int intervalMs = 20)
        : m_intervalMs(intervalMs)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { ++m_ticks; });
        m_timer.start(intervalMs);
        m_clock.start();
    }
    qint64 elapsedMs() const { return m_clock.elapsed(); }
    // At least half the ticks the time waited had room for.
    bool keptTicking() const { return m_ticks >= int(m_clock.elapsed() / m_intervalMs) / 2; }

private:
    int m_intervalMs;
    int m_ticks = 0;
    QTimer m_timer;
    QElapsedTimer m_clock;
};
