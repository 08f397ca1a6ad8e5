#pragma once

#include "app/reports/stock/ReportLoadWorker.h"
#include "app/reports/stock/ReportRowMaker.h"
#include "app/reports/stock/st_report_load_job.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

// A threaded report's rows as its row maker makes them from its statement, loaded on the calling
// thread (no loader, no view): each row as its cell texts, and the maker's totals.
struct LoadedReport {
    int result = -1; // ReportLoadWorker's Done, Stopped, OpenFailed or QueryFailed
    QList<QStringList> rows;
    std::vector<double> totals;

    static LoadedReport Of(const st_report_load_job& job, const std::shared_ptr<ReportRowMaker>& maker) {
        std::vector<ListRow> rows;
        ReportLoadFound found;
        LoadedReport loaded;
        loaded.result = ReportLoadWorker::LoadAll(job, maker, &rows, &found);
        for (const ListRow& row : rows) {
            QStringList cells;
            for (int cell = 0; cell < row.CellCount(); ++cell)
                cells.append(row.Cell(cell).toString());
            loaded.rows.append(cells);
        }
        loaded.totals = found.totals;
        return loaded;
    }
};
