#pragma once

#include "app/data/BackgroundWorker.h"
#include "app/items/st_items_register_load.h"
#include "app/items/st_items_register_row.h"
#include "app/shell/widgets/ListRow.h"

#include <QStringList>
#include <functional>
#include <vector>

// What a load of the items register found besides its rows.
struct ItemsRegisterLoadSummary {
    int recipesToRecalculate = 0; // 1 when a listed recipe shows a stale cost ("*")
    QStringList damagedItems;     // codes of listed goods whose quantity was missing (shown "0")
};

// The items register's loader: the list's part of a background list load (ListLoad). It keeps the
// rows the search text admits (an item whose code equals the search text first) and formats them
// into the register's seventeen cells, with the row's kind and stale cost in its tag; the items
// with a damaged quantity are collected for the view to report after the load. The rows reach the
// view in batches through TakeRows when the notify callback has told it (see BackgroundWorker).
class ItemsRegisterLoader : public BackgroundWorker<ListRow, ItemsRegisterLoadSummary> {
public:
    ItemsRegisterLoader(const st_items_register_load& block, std::function<void()> notify);

    // Starts the worker thread.
    void Start();
    // Appends the rows formatted since the last call to *out, in display order: all of them, or
    // about maxRows; true when rows are left for a later call (see BackgroundWorker::Take).
    bool TakeRows(std::vector<ListRow>* out, size_t maxRows = size_t(-1)) { return Take(out, maxRows); }
    // The rows a window takes in one step, so that it never stalls on a long load.
    static constexpr size_t RowsPerStep = 4000;
    // After the end: 1 when a listed recipe shows a stale cost ("*").
    int RecipesToRecalculate() const { return RunSummary().recipesToRecalculate; }
    // After the end: the codes of listed items whose quantity was missing (shown as "0").
    QStringList DamagedItems() const { return RunSummary().damagedItems; }

    // The whole load on the calling thread, without a thread (the same steps as the worker).
    static int LoadAll(const st_items_register_load& block, std::vector<st_items_register_row>* out,
                       int* recipesToRecalculate = nullptr, QStringList* damagedItems = nullptr);

private:
    // The load's input and the list's formatter, as the worker runs them.
    static Body LoadBody(const st_items_register_load& block);

    st_items_register_load m_block;
};
