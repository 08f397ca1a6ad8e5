#pragma once

#include "app/items/st_items_register_load.h"
#include "app/items/st_items_register_row.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// The items register's loader: one worker thread per load with a connection of its own. It runs the
// list statement, keeps the rows the search text admits (an item whose code equals the search text
// first), formats them and hands them over in batches; the user-interface thread takes them with
// TakeRows when told by the notify callback. The worker touches no widget and shows no message: the
// items with a damaged quantity are collected for the view to report after the load. Stop() ends it
// by flag and interrupt and waits a bounded time; it is never killed.
class ItemsRegisterLoader {
public:
    enum Result : int { Running = -1, Done = 0, OpenFailed = 2, QueryFailed = 3, Stopped = 4 };

    // notify runs on the worker thread whenever rows or the end are waiting to be taken (not once
    // per row); it must only post to the user-interface thread.
    ItemsRegisterLoader(const st_items_register_load& block, std::function<void()> notify);
    // Stops the worker (Stop()).
    ~ItemsRegisterLoader();
    ItemsRegisterLoader(const ItemsRegisterLoader&) = delete;
    ItemsRegisterLoader& operator=(const ItemsRegisterLoader&) = delete;

    // Starts the worker thread.
    void Start();
    // Appends the rows formatted since the last call to *out, in display order.
    void TakeRows(std::vector<st_items_register_row>* out);
    // Running until the worker's last row is handed over, then its result.
    int Result() const;
    // After the end: 1 when a listed recipe shows a stale cost ("*").
    int RecipesToRecalculate() const;
    // After the end: the codes of listed items whose quantity was missing (shown as "0").
    QStringList DamagedItems() const;
    // Asks the worker to stop (flag, interrupt of its statement) and waits up to waitMs for it.
    // True when it has ended; otherwise it is left to end by itself, holding nothing of ours.
    bool Stop(int waitMs = 1000);

    // Loader threads alive in the process now.
    static int RunningThreads();
    // The whole load on the calling thread, without a thread (the same steps as the worker).
    static int LoadAll(const st_items_register_load& block, std::vector<st_items_register_row>* out,
                       int* recipesToRecalculate = nullptr, QStringList* damagedItems = nullptr);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
