/*
 * Runs a browser load either on a BackgroundWorker thread or on the calling thread. Both paths use
 * the body built by LoadBody, so they filter, format and total the rows in the same way.
 */
#include "app/browser/BrowserLoader.h"

#include "app/data/ListLoad.h"

BrowserLoader::BrowserLoader(const BrowserLoadInput& input, std::function<void()> notify)
    : BackgroundWorker(std::move(notify)), m_input(input) {}

BrowserLoader::Body BrowserLoader::LoadBody(const BrowserLoadInput& input) {
    // The lambda captures input by value, so the body stays valid after the caller's input goes
    // away. A row the search rejects is skipped before it is formatted and adds nothing to total.
    return [input](Job& job) {
        ListLoadInput load;
        load.databasePath = input.databasePath;
        load.statement = input.statement;
        const int mode = input.context.mode;
        // Rows are filtered in the loader only when there is search text and the mode's formatter
        // searches rows.
        const bool filtering = !input.searchText.isEmpty() && BrowserRowFormat::SearchesRows(mode);
        double total = 0.0;
        const int result =
            ListLoad<ListRow>::Run(job, load, [&](int columnCount, const sqlite_cell* cells, ListRow* row) {
                if (filtering && !BrowserRowFormat::Matches(mode, input.searchText, columnCount, cells))
                    return ListRowPlace::Skip;
                BrowserRowFormat::Format(input.context, columnCount, cells, row);
                total += BrowserRowFormat::ListedValue(mode, columnCount, cells);
                return ListRowPlace::Append;
            });
        // The total is stored once, after the whole run has ended.
        job.summary.listedTotal = total;
        return result;
    };
}

void BrowserLoader::Start() {
    BackgroundWorker::Start(LoadBody(m_input));
}

int BrowserLoader::LoadAll(const BrowserLoadInput& input, std::vector<ListRow>* out, double* listedTotal) {
    BrowserLoadSummary summary;
    const int result = RunHere(LoadBody(input), out, &summary);
    if (listedTotal != nullptr)
        *listedTotal = summary.listedTotal;
    return result;
}
