#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// The items register's cost worker: recomputes, on a connection of its own, the cost prices of the
// listed recipes shown with a stale cost, one item code after another, and hands each new cost text
// over by item code, so that a sort or a removal of rows meanwhile cannot put a cost into another
// item's row. It touches no widget; Stop() ends it by its stop event and waits a bounded time.
class ItemsRegisterCostWorker {
public:
    struct Cost {
        QString code;
        QString text; // the new cost text, at least 2 decimals, no "*"
    };

    // notify runs on the worker thread whenever results or the end are waiting; it must only post
    // to the user-interface thread.
    ItemsRegisterCostWorker(QStringList codes, int costPrecision, std::function<void()> notify);
    // Stops the worker (Stop()).
    ~ItemsRegisterCostWorker();
    ItemsRegisterCostWorker(const ItemsRegisterCostWorker&) = delete;
    ItemsRegisterCostWorker& operator=(const ItemsRegisterCostWorker&) = delete;

    void Start();
    // Appends the costs computed since the last call; *handled (when given) becomes the number of
    // codes worked through so far, for the progress bar.
    void TakeCosts(std::vector<Cost>* out, int* handled = nullptr);
    // True once the worker has handed over its last cost (or stopped).
    bool IsFinished() const;
    // Asks the worker to stop and waits up to waitMs for it; true when it has ended.
    bool Stop(int waitMs = 1000);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
