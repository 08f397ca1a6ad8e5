/*
 * Builds the job body that loads the cash register, either on the background worker's thread or on
 * the calling thread. The body first reads the summary, when asked, on the job's own connection
 * and closes it. It then hands the list statement and a row formatter to ListLoad and returns
 * ListLoad's result code. Start and LoadAll run the same body and differ only in the thread that
 * runs it.
 */
#include "app/cash/CashListLoader.h"

#include "app/cash/CashListQuery.h"
#include "app/cash/CashRowFormat.h"
#include "app/data/ListLoad.h"

CashListLoader::CashListLoader(const CashLoadInput& input, std::function<void()> notify)
    : BackgroundWorker(std::move(notify)), m_input(input) {}

CashListLoader::Body CashListLoader::LoadBody(const CashLoadInput& input) {
    // The input is captured by value, so the body stays usable after the caller's input is gone.
    return [input](Job& job) {
        // A reload of a single operation never reads the summary.
        if (input.withSummary && input.onlyOperation <= 0) {
            WorkerConnection& connection = job.Connection();
            if (!connection.Open(input.databasePath))
                return int(job.Stopping() ? Stopped : OpenFailed);
            const bool read =
                CashSummary::Read([&connection](const QByteArray& sql,
                                                SqlTable* table) { return connection.Query(sql, table); },
                                  input.filter, &job.summary.summary);
            connection.Close();
            if (!read)
                return int(job.Stopping() ? Stopped : QueryFailed);
            job.summary.summaryRead = true;
        }
        ListLoadInput load;
        load.databasePath = input.databasePath;
        // A single operation always comes back in the operations shape, even in payments mode.
        const bool operations = input.mode == 0 || input.onlyOperation > 0;
        if (input.onlyOperation > 0)
            load.statement = CashListQuery::Operation(input.onlyOperation);
        else
            load.statement =
                operations ? CashListQuery::Operations(input.filter) : CashListQuery::Payments(input.filter);
        load.keyColumn = -1;
        // The search text is dropped for a single operation, so its row is formatted even when it
        // no longer holds the text.
        const QString searchText = input.onlyOperation > 0 ? QString() : input.filter.searchText;
        return ListLoad<ListRow>::Run(
            job, load, [&](int columnCount, const sqlite_cell* cells, ListRow* row) {
                return operations
                           ? CashRowFormat::Operation(columnCount, cells, input.withStore, searchText, row)
                           : CashRowFormat::Payment(columnCount, cells, input.withStore, searchText, row);
            });
    };
}

void CashListLoader::Start() {
    BackgroundWorker::Start(LoadBody(m_input));
}

int CashListLoader::LoadAll(const CashLoadInput& input, std::vector<ListRow>* out, CashLoadSummary* found) {
    return RunHere(LoadBody(input), out, found);
}
