/*
 * Turns each percent report into progress-bar messages, sending the range of 100 once per run and
 * clearing it at 100.
 */
#include "app/data/MyZlibEngine.h"

void MyZlibEngine::OnProgress(int percent) {
    if (!m_rangeSent) {
        JobProgress::Send(m_sink, JobProgress::Range, 100);
        m_rangeSent = true;
    }
    JobProgress::Send(m_sink, JobProgress::Position, percent);
    if (percent >= 100) {
        JobProgress::Send(m_sink, JobProgress::Range, 0);
        m_rangeSent = false;
    }
}
