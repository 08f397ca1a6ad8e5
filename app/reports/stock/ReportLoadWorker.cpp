/*
 * Builds one load body that both the threaded Start and the calling-thread LoadAll run, so both
 * read, filter and make rows the same way. The body copies what it needs from the job, counts
 * every result row in a shared atomic counter, skips rows the search rejects and lets the maker
 * make the rest. Only after the statement completes does it ask the maker for its final rows and
 * then set the totals.
 */
#include "app/reports/stock/ReportLoadWorker.h"

#include "app/data/ListLoad.h"
#include "app/reports/stock/ReportRowMaker.h"
#include "app/reports/stock/ReportSearch.h"

// m_rowsRead is declared before m_body, so it already exists when LoadBody captures it here.
ReportLoadWorker::ReportLoadWorker(const st_report_load_job& job, std::shared_ptr<ReportRowMaker> maker,
                                   std::function<void()> notify)
    : BackgroundWorker(std::move(notify)), m_body(LoadBody(job, std::move(maker), m_rowsRead)) {}

ReportLoadWorker::Body ReportLoadWorker::LoadBody(const st_report_load_job& job,
                                                  std::shared_ptr<ReportRowMaker> maker, Counter rowsRead) {
    ListLoadInput input;
    input.databasePath = job.databasePath;
    input.statement = job.statement;
    input.keyColumn = -1;
    input.prepare = job.prepare;
    // Everything is captured by value or shared, so the body does not depend on the job outliving
    // the constructor.
    return [input, searchText = job.searchText, maker = std::move(maker), rowsRead](Job& work) {
        if (input.statement.isEmpty())
            return int(Done);
        const ReportSearch search(searchText, maker->SearchColumns(), maker->SearchThirdColumn());
        const int result =
            ListLoad<ListRow>::Run(work, input, [&](int columnCount, const sqlite_cell* cells, ListRow* row) {
                // The relaxed order is enough because the counter only feeds progress and orders
                // nothing else.
                rowsRead->fetch_add(1, std::memory_order_relaxed);
                if (!search.Matches(columnCount, cells))
                    return ListRowPlace::Skip;
                return maker->MakeRow(columnCount, cells, row);
            });
        if (result == OpenFailed || result == QueryFailed) {
            work.summary.failure = work.Connection().LastFailure();
            return result;
        }
        // A stopped or otherwise unfinished load returns here without final rows or totals.
        if (result != Done)
            return result;
        std::vector<ListRow> rows;
        // A stop during FinishRows, or one arriving right after it, drops the final rows and ends
        // as Stopped.
        if (!maker->FinishRows([&work] { return work.Stopping(); }, &rows) || work.Stopping())
            return int(Stopped);
        work.HandOver(&rows);
        work.summary.totals = maker->Totals();
        return int(Done);
    };
}

void ReportLoadWorker::Start() {
    BackgroundWorker::Start(m_body);
}

int ReportLoadWorker::LoadAll(const st_report_load_job& job, const std::shared_ptr<ReportRowMaker>& maker,
                              std::vector<ListRow>* out, ReportLoadFound* found) {
    // This fresh counter is one that nobody reads.
    return RunHere(LoadBody(job, maker, std::make_shared<std::atomic<int>>(0)), out, found);
}
