#pragma once

#include "app/data/BackgroundWorker.h"
#include "app/data/SqlGateway.h"
#include "app/reports/stock/st_report_load_job.h"
#include "app/shell/widgets/ListRow.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class ReportRowMaker;

// What a report load found besides its rows.
struct ReportLoadFound {
    std::vector<double> totals; // the row maker's totals of a completed load
    SqlOutcome failure;         // how the open or the statement failed (OpenFailed, QueryFailed)
};

// The worker of a threaded report: runs the job's statement on a connection of its own (opened on
// the job's path, retried while busy or locked, interrupted by a stop), leaves out the rows the
// search does not match, has the report's row maker make the rest into rows, and hands them over in
// the statement's order, the maker's final rows after them. An empty statement ends at once (Done)
// and hands over nothing.
class ReportLoadWorker : public BackgroundWorker<ListRow, ReportLoadFound> {
public:
    ReportLoadWorker(const st_report_load_job& job, std::shared_ptr<ReportRowMaker> maker,
                     std::function<void()> notify);

    void Start();
    // Result rows read so far, also those the search or the row maker left out; safe from any
    // thread.
    int RowsRead() const { return m_rowsRead->load(std::memory_order_relaxed); }

    // The whole load on the calling thread, without a thread.
    static int LoadAll(const st_report_load_job& job, const std::shared_ptr<ReportRowMaker>& maker,
                       std::vector<ListRow>* out, ReportLoadFound* found = nullptr);

private:
    using Counter = std::shared_ptr<std::atomic<int>>;
    static Body LoadBody(const st_report_load_job& job, std::shared_ptr<ReportRowMaker> maker,
                         Counter rowsRead);

    Counter m_rowsRead = std::make_shared<std::atomic<int>>(0);
    Body m_body;
};
