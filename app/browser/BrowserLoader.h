#pragma once

#include "app/browser/BrowserRowFormat.h"
#include "app/data/BackgroundWorker.h"
#include "app/shell/widgets/ListRow.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// What one load of the document browser needs; the loader keeps its own copy, so the dialog may
// change or go while the loader runs.
struct BrowserLoadInput {
    QString databasePath;
    QByteArray statement; // code page 1251
    BrowserRowContext context;
    QString searchText; // as typed; empty: every row of the statement is listed
};

// What a load found besides its rows.
struct BrowserLoadSummary {
    double listedTotal = 0.0; // the mode's amount or quantity summed over the listed rows
};

// The document browser's loader: runs the mode's statement on a connection of its own, keeps the
// rows the search text admits and formats them into the mode's cells. The rows reach the dialog in
// batches through TakeRows when the notify callback has told it (see BackgroundWorker).
class BrowserLoader : public BackgroundWorker<ListRow, BrowserLoadSummary> {
public:
    BrowserLoader(const BrowserLoadInput& input, std::function<void()> notify);

    // Starts the worker thread.
    void Start();
    // Appends the rows formatted since the last call to *out, in order: all of them, or about
    // maxRows; true when rows are left for a later call.
    bool TakeRows(std::vector<ListRow>* out, size_t maxRows = size_t(-1)) { return Take(out, maxRows); }
    // The rows a window takes in one step, so that it never stalls on a long load.
    static constexpr size_t RowsPerStep = 4000;
    // After the end: the listed total.
    double ListedTotal() const { return RunSummary().listedTotal; }

    // The whole load on the calling thread, without a thread (the same steps as the worker).
    static int LoadAll(const BrowserLoadInput& input, std::vector<ListRow>* out,
                       double* listedTotal = nullptr);

private:
    static Body LoadBody(const BrowserLoadInput& input);

    BrowserLoadInput m_input;
};
