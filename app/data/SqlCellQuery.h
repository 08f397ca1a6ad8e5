#pragma once

#include "app/data/SqlGateway.h"

#include <QByteArray>
#include <functional>

struct sqlite;
struct sqlite_cell;

// A query whose rows are handed over one by one as typed cells (numbers as numbers, texts as the
// stored code page 1251 bytes, valid during the call only) instead of a table of texts: for the
// long lists read on the user-interface thread, which then neither format nor copy every cell.
// Busy answers before the first row are waited out under the gateway's busy rule.
class SqlCellQuery {
public:
    // Takes one row; false ends the query (which then answers SQLITE_ABORT).
    using RowFunction = std::function<bool(int columnCount, const sqlite_cell* cells)>;

    // Runs the query; nothing is reported.
    static SqlOutcome TryRun(sqlite* db, const QByteArray& sql, const RowFunction& onRow,
                             const BusyPolicy& busy = {});
    // TryRun, and a failure reported as the gateway reports it.
    static bool Run(sqlite* db, const QByteArray& sql, const RowFunction& onRow, const BusyPolicy& busy = {},
                    SqlReport report = SqlReport::ShowAndLog);
};
