#include "app/items/ItemsRegisterCostWorker.h"

#include "app/data/CBrinvastelDoc.h"
#include "helperfunc/Numbers.h"
#include "platform/Event.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

// What the worker and the view share. The worker holds its own reference, so a view that stopped
// waiting leaves nothing behind that the worker could touch.
struct ItemsRegisterCostWorker::Shared {
    QStringList codes;
    int costPrecision = 2;

    std::mutex mutex;
    std::condition_variable ended;
    std::vector<Cost> pending;
    int handled = 0;
    bool finished = false;
    bool threadEnded = false;
    std::function<void()> notify;
    // Watched by the cost computation itself, which gives up at once when it is set.
    Event stopEvent{true};

    bool Stopping() { return stopEvent.IsSet(); }
    // Hands one cost over; tells the view when it had taken everything before.
    void HandOver(Cost cost) {
        std::lock_guard lock(mutex);
        const bool wasEmpty = pending.empty();
        pending.push_back(std::move(cost));
        ++handled;
        if (wasEmpty && notify)
            notify();
    }
    void Finish() {
        std::lock_guard lock(mutex);
        finished = true;
        if (notify)
            notify();
    }
};

ItemsRegisterCostWorker::ItemsRegisterCostWorker(QStringList codes, int costPrecision,
                                                 std::function<void()> notify)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->codes = std::move(codes);
    m_shared->costPrecision = costPrecision;
    m_shared->notify = std::move(notify);
}

ItemsRegisterCostWorker::~ItemsRegisterCostWorker() {
    Stop();
}

void ItemsRegisterCostWorker::Start() {
    if (m_thread.joinable())
        return;
    m_thread = std::thread([shared = m_shared] {
        for (const QString& code : shared->codes) {
            if (shared->Stopping())
                break;
            const double value = CBrinvastelDoc::ComputeRecipeCostPriceOwnConnection(
                code, shared->costPrecision, 1, &shared->stopEvent);
            // A computation cut short answers 0, which is no cost of the item.
            if (shared->Stopping())
                break;
            shared->HandOver({code, RoundNumberAsStr(value, shared->costPrecision, 2)});
        }
        shared->Finish();
        {
            std::lock_guard lock(shared->mutex);
            shared->threadEnded = true;
        }
        shared->ended.notify_all();
    });
}

void ItemsRegisterCostWorker::TakeCosts(std::vector<Cost>* out, int* handled) {
    std::lock_guard lock(m_shared->mutex);
    out->insert(out->end(), std::make_move_iterator(m_shared->pending.begin()),
                std::make_move_iterator(m_shared->pending.end()));
    m_shared->pending.clear();
    if (handled != nullptr)
        *handled = m_shared->handled;
}

bool ItemsRegisterCostWorker::IsFinished() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->finished && m_shared->pending.empty();
}

bool ItemsRegisterCostWorker::Stop(int waitMs) {
    if (!m_thread.joinable())
        return true;
    std::unique_lock lock(m_shared->mutex);
    m_shared->notify = nullptr;
    m_shared->stopEvent.Set();
    const bool ended = m_shared->ended.wait_for(lock, std::chrono::milliseconds(std::max(waitMs, 0)),
                                                [this] { return m_shared->threadEnded; });
    lock.unlock();
    if (ended)
        m_thread.join();
    else
        m_thread.detach(); // it ends by itself and holds only its own share
    return ended;
}
