#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <time.h>

// Measures the longest pause of the event loop while it runs: a window that stops answering shows
// here. Beside the wall-clock pause it keeps the longest stretch the thread itself computed
// between two turns (its CPU time), which a busy machine's scheduling does not lengthen.
class UiStallMeter {
public:
    UiStallMeter() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Turn(); });
        m_clock.start();
        m_lastCpu = ThreadCpuMs();
        m_timer.start();
    }
    // Counts the pause up to now as a turn of the event loop does: after work that may never have
    // turned to the loop.
    void Turn() {
        const qint64 now = m_clock.elapsed();
        const double cpu = ThreadCpuMs();
        m_longest = std::max(m_longest, now - m_last);
        m_longestCpu = std::max(m_longestCpu, cpu - m_lastCpu);
        m_last = now;
        m_lastCpu = cpu;
    }
    qint64 LongestMs() const { return m_longest; }
    double LongestCpuMs() const { return m_longestCpu; }

private:
    static double ThreadCpuMs() {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return double(time.tv_sec) * 1000.0 + double(time.tv_nsec) / 1e6;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    double m_lastCpu = 0;
    double m_longestCpu = 0;
};
