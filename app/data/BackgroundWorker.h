#pragma once

#include "app/data/LargeJob.h"
#include "app/data/WorkerConnection.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// The thread plumbing every background worker shares, whatever it hands over: one thread per run,
// a block shared with it (stop flag, WorkerConnection, items waiting to be taken, result), the owner
// told through `notify` only when items or the end wait, a stop by flag and interrupt of the
// worker's statement, a bounded join, and the count of worker threads alive. The worker touches no
// widget and shows no message; a worker still running past the join's bound is left to end by
// itself, holding only the shared block. Use it through BackgroundWorker<Item>.
class BackgroundWorkerCore {
public:
    enum Result : int { Running = -1, Done = 0, OpenFailed = 2, QueryFailed = 3, Stopped = 4 };
    static constexpr int DefaultStopWaitMs = 1000;

    BackgroundWorkerCore(const BackgroundWorkerCore&) = delete;
    BackgroundWorkerCore& operator=(const BackgroundWorkerCore&) = delete;

    // Running until the worker has ended and everything it handed over has been taken; then its
    // result.
    int Result() const;
    // Asks the worker to stop (flag, interrupt of its statement), stops telling the owner, and waits
    // up to waitMs for the thread. True when it has ended (or never ran); otherwise it is left to end
    // by itself.
    bool Stop(int waitMs = DefaultStopWaitMs);
    // The first half of Stop(): asks the worker to stop and stops telling the owner, without waiting.
    void RequestStop();
    // Waits up to waitMs for the worker's thread to end, without asking it to; true when it has ended
    // (or never ran). An owner that must keep its window painting waits in short steps.
    bool WaitForEnd(int waitMs);
    // Worker threads alive in the process now.
    static int RunningThreads();

protected:
    // What the worker and its owner share; the worker's thread holds its own reference, so an owner
    // that stopped waiting leaves nothing behind that the worker could touch.
    struct SharedBlock {
        virtual ~SharedBlock() = default;
        // A run is a large job: whoever lets the block go last (the owner once it has taken every
        // item and let the worker go, or a worker left to end by itself) frees what the run held,
        // its connection and the batches included, and then the memory goes back to the system.
        // First member, so that it ends last.
        const LargeJob largeJob;
        // Under the mutex: whether handed-over items wait to be taken.
        virtual bool HasPending() const = 0;
        // Under the mutex: tells the owner, when it still listens.
        void Notify() const {
            if (notify)
                notify();
        }

        mutable std::mutex mutex;
        std::condition_variable ended;
        std::function<void()> notify;
        bool threadEnded = false;
        int result = Running;
        std::atomic<bool> stop{false};
        // Opened with a bound, retried while busy or locked, interrupted by a stop.
        WorkerConnection connection{stop};
    };

    BackgroundWorkerCore(std::shared_ptr<SharedBlock> shared, std::function<void()> notify);
    // Stops the worker (Stop()).
    ~BackgroundWorkerCore();
    // Runs body on a new thread (once); its answer becomes the result.
    void StartThread(std::function<int()> body);

private:
    std::shared_ptr<SharedBlock> m_core;
    std::thread m_thread;
};

// What a worker tells besides its items, when it tells nothing.
struct NoSummary {};

// A background worker that hands Items over to the owner's thread in batches, and a Summary
// (what the whole run found) at its end. The owner starts it with the body to run on the worker
// thread; `notify` (on the worker thread) must only post to the owner's thread, which then calls
// Take(). The model for every list loader, report and job of the program.
template <typename Item, typename Summary = NoSummary> class BackgroundWorker : public BackgroundWorkerCore {
    struct Shared;

public:
    // The worker's side of one run: its connection, the stop request, the hand-over.
    class Job {
    public:
        bool Stopping() const { return m_shared.stop.load(std::memory_order_relaxed); }
        WorkerConnection& Connection() { return m_shared.connection; }
        // Hands the items over (in order, after those handed over before) and leaves *items empty.
        void HandOver(std::vector<Item>* items) {
            if (items->empty())
                return;
            if (m_direct != nullptr) {
                m_direct->insert(m_direct->end(), std::make_move_iterator(items->begin()),
                                 std::make_move_iterator(items->end()));
                items->clear();
                return;
            }
            std::lock_guard lock(m_shared.mutex);
            const bool wasEmpty = m_shared.pending.empty();
            // The batch goes over whole: nothing is copied while the lock is held.
            m_shared.pending.push_back(std::move(*items));
            items->clear();
            if (wasEmpty)
                m_shared.Notify();
        }
        // What the run found; the owner reads it after the end.
        Summary summary{};

    private:
        friend class BackgroundWorker;
        Job(Shared& shared, std::vector<Item>* direct) : m_shared(shared), m_direct(direct) {}
        Shared& m_shared;
        std::vector<Item>* m_direct;
    };
    // The work of one run on the worker thread; answers a Result.
    using Body = std::function<int(Job&)>;

    explicit BackgroundWorker(std::function<void()> notify)
        : BackgroundWorker(std::make_shared<Shared>(), std::move(notify)) {}

    // Starts the worker thread on body (once).
    void Start(Body body) {
        StartThread([shared = m_shared, body = std::move(body)] {
            Job job(*shared, nullptr);
            const int result = body(job);
            std::lock_guard lock(shared->mutex);
            shared->summary = std::move(job.summary);
            return result;
        });
    }
    // Appends the items handed over since the last call to *out, in order: all of them, or whole
    // batches up to about maxItems (at least one batch), so that the owner's thread takes a long
    // load in short steps. True when items are left waiting: the owner takes them in a later step,
    // since the worker tells only when it finds nothing waiting.
    bool Take(std::vector<Item>* out, size_t maxItems = size_t(-1)) {
        std::lock_guard lock(m_shared->mutex);
        size_t taken = 0;
        while (!m_shared->pending.empty() &&
               (taken == 0 || taken + m_shared->pending.front().size() <= maxItems)) {
            std::vector<Item>& batch = m_shared->pending.front();
            taken += batch.size();
            AppendMoved(out, &batch);
            m_shared->pending.pop_front();
        }
        return !m_shared->pending.empty();
    }
    // What the run found: complete once Result() is no longer Running.
    Summary RunSummary() const {
        std::lock_guard lock(m_shared->mutex);
        return m_shared->summary;
    }
    // The same run on the calling thread, without a thread: items go straight into *out.
    static int RunHere(const Body& body, std::vector<Item>* out, Summary* summary = nullptr) {
        Shared shared;
        Job job(shared, out);
        const int result = body(job);
        if (summary != nullptr)
            *summary = std::move(job.summary);
        return result;
    }

private:
    struct Shared : SharedBlock {
        bool HasPending() const override { return !pending.empty(); }
        std::deque<std::vector<Item>> pending; // the batches handed over, oldest first
        Summary summary{};
    };

    BackgroundWorker(std::shared_ptr<Shared> shared, std::function<void()> notify)
        : BackgroundWorkerCore(shared, std::move(notify)), m_shared(std::move(shared)) {}

    // Moves *from onto the end of *to (a swap when *to is empty) and leaves *from empty.
    static void AppendMoved(std::vector<Item>* to, std::vector<Item>* from) {
        if (to->empty())
            to->swap(*from);
        else
            to->insert(to->end(), std::make_move_iterator(from->begin()),
                       std::make_move_iterator(from->end()));
        from->clear();
    }

    std::shared_ptr<Shared> m_shared;
};
