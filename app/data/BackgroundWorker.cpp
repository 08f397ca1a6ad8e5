#include "app/data/BackgroundWorker.h"

#include <algorithm>
#include <chrono>

namespace {

std::atomic<int> g_runningThreads{0};

} // namespace

BackgroundWorkerCore::BackgroundWorkerCore(std::shared_ptr<SharedBlock> shared, std::function<void()> notify)
    : m_core(std::move(shared)) {
    m_core->notify = std::move(notify);
}

BackgroundWorkerCore::~BackgroundWorkerCore() {
    Stop();
}

void BackgroundWorkerCore::StartThread(std::function<int()> body) {
    if (m_thread.joinable())
        return;
    ++g_runningThreads;
    m_thread = std::thread([shared = m_core, body = std::move(body)]() mutable {
        const int result = body();
        // Whatever the body holds goes before the end is announced.
        body = nullptr;
        // The count drops before the end is announced: whoever sees the end sees the count too.
        --g_runningThreads;
        {
            std::lock_guard lock(shared->mutex);
            shared->result = result;
            shared->threadEnded = true;
            shared->Notify();
        }
        shared->ended.notify_all();
    });
}

int BackgroundWorkerCore::Result() const {
    std::lock_guard lock(m_core->mutex);
    // The end counts only once every item has been taken.
    return m_core->HasPending() ? Running : m_core->result;
}

bool BackgroundWorkerCore::Stop(int waitMs) {
    if (!m_thread.joinable())
        return true;
    RequestStop();
    const bool ended = WaitForEnd(waitMs);
    if (ended)
        m_thread.join();
    else
        m_thread.detach(); // it ends by itself and holds only its own share
    return ended;
}

void BackgroundWorkerCore::RequestStop() {
    std::lock_guard lock(m_core->mutex);
    m_core->stop = true;
    m_core->notify = nullptr;
    m_core->connection.Interrupt();
}

bool BackgroundWorkerCore::WaitForEnd(int waitMs) {
    if (!m_thread.joinable())
        return true;
    std::unique_lock lock(m_core->mutex);
    return m_core->ended.wait_for(lock, std::chrono::milliseconds(std::max(waitMs, 0)),
                                  [this] { return m_core->threadEnded; });
}

int BackgroundWorkerCore::RunningThreads() {
    return g_runningThreads;
}
