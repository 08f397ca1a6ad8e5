#pragma once

#include "app/data/JobProgress.h"
#include "platform/ZlibEngine.h"

// The program's zlib engine: it shows the percent done on a progress bar. The first report sets
// the bar's range to 100, every report sets its position, and the report of 100 clears the range
// for the next run.
class MyZlibEngine : public ZlibEngine {
public:
    // Progress goes to the sink; an empty sink shows nothing.
    explicit MyZlibEngine(JobProgress::Sink sink) : m_sink(std::move(sink)) {}

protected:
    void OnProgress(int percent) override;

private:
    JobProgress::Sink m_sink;
    bool m_rangeSent = false;
};
