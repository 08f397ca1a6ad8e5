#pragma once

#include <QString>
#include <functional>

// The progress messages of the backup and restore jobs: a code, a number and a text, as the main
// window's status bar and the restore dialog read them.
namespace JobProgress {

enum Code : int {
    PhaseStart = 0,    // text: a phase begins (status-bar progress bar with that text)
    Range = 1,         // number: the bar's range 0..number
    Step = 2,          // the bar steps by one
    Position = 3,      // number: the bar's position (percent)
    MarqueeOn = 4,     // the restore's data check runs: a running bar
    MarqueeOff = 5,    // the data check has passed
    PhaseText = 8,     // text: the phase's text under the bar
    PhaseEnd = 9,      // a phase has ended: text and bar cleared
    WorkEnd = 10,      // the work has ended: the bar goes
    RestoreDone = 11,  // the restore has succeeded
    RestoreFailed = 12 // the restore has failed ("Възникна грешка!")
};

// Where a job sends its progress; an empty sink sends nothing.
using Sink = std::function<void(int code, qint64 number, const QString& text)>;

// Sends the message when there is a sink.
inline void Send(const Sink& sink, int code, qint64 number = 0, const QString& text = {}) {
    if (sink)
        sink(code, number, text);
}

} // namespace JobProgress
