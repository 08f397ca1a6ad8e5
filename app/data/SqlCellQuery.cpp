/*
 * Runs a query that hands each row to a callback as typed cells, under the gateway's busy rule. A
 * small state object, kept outside the runs the rule repeats, records whether any row has been
 * handed over, which decides whether a later busy answer may still be waited out.
 */
#include "app/data/SqlCellQuery.h"

#include "app/data/BusyRule.h"

namespace {

struct RowState {
    const SqlCellQuery::RowFunction* onRow;
    bool rowSeen = false;
};

// Engine callback: a nonzero return ends the query, so a false from the row function stops it.
int TakeRow(void* argument, int columnCount, const sqlite_cell* cells) {
    auto* state = static_cast<RowState*>(argument);
    state->rowSeen = true;
    return (*state->onRow)(columnCount, cells) ? 0 : 1;
}

} // namespace

SqlOutcome SqlCellQuery::TryRun(sqlite* db, const QByteArray& sql, const RowFunction& onRow,
                                const BusyPolicy& busy) {
    if (db == nullptr)
        return {SQLITE_MISUSE, QByteArrayLiteral("no database connection")};
    RowState state{&onRow};
    return BusyRule::Run(busy, [&](char** error) {
        const int rc = sqlite_exec_cells(db, sql.constData(), &TakeRow, &state, error);
        // Rows already handed over cannot be taken back: a busy answer after them is a failure.
        if (state.rowSeen && BusyRule::IsBusyAnswer(busy, rc))
            return SQLITE_ERROR;
        return rc;
    });
}

bool SqlCellQuery::Run(sqlite* db, const QByteArray& sql, const RowFunction& onRow, const BusyPolicy& busy,
                       SqlReport report) {
    const SqlOutcome outcome = TryRun(db, sql, onRow, busy);
    SqlGateway::Report(outcome, report);
    return outcome.ok();
}
