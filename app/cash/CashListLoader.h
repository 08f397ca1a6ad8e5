#pragma once

#include "app/cash/CashListFilter.h"
#include "app/cash/CashSummary.h"
#include "app/data/BackgroundWorker.h"
#include "app/shell/widgets/ListRow.h"

#include <QString>
#include <functional>
#include <vector>

// What one load of the cash register needs; the loader keeps its own copy.
struct CashLoadInput {
    QString databasePath;
    CashListFilter filter;
    int mode = 0;           // 0 operations, 1 payments
    bool withStore = false; // the rows carry the store column
    bool withSummary = false;
    // Above 0: this operation's row alone, whatever the conditions (no summary).
    int onlyOperation = 0;
};

// What a load found besides its rows.
struct CashLoadSummary {
    bool summaryRead = false; // asked for and read
    CashSummary summary;
};

// The cash register's loader: the summary (when asked) and the list of the mode for the
// conditions, on a connection of its own; the rows reach the view in batches through TakeRows
// once the notify callback has told it (see BackgroundWorker).
class CashListLoader : public BackgroundWorker<ListRow, CashLoadSummary> {
public:
    CashListLoader(const CashLoadInput& input, std::function<void()> notify);

    void Start();
    bool TakeRows(std::vector<ListRow>* out) { return Take(out); }
    CashLoadSummary Found() const { return RunSummary(); }

    // The whole load on the calling thread, without a thread.
    static int LoadAll(const CashLoadInput& input, std::vector<ListRow>* out,
                       CashLoadSummary* found = nullptr);

private:
    static Body LoadBody(const CashLoadInput& input);

    CashLoadInput m_input;
};
