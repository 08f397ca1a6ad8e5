/*
 * Decides whether a record is still named by running probe queries that answer rows only when a
 * use exists. FindRecordUse runs them through the open TransactionGuard, and CheckRecordUse runs
 * them directly on a connection. RemoveUnlessUsed builds on FindRecordUse, so the use found inside
 * the same transaction chooses which statement list runs, and that transaction ends with its
 * commit.
 */
#include "app/data/RecordUse.h"

#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/TransactionGuard.h"

RecordUse FindRecordUse(TransactionGuard& transaction, const QList<QByteArray>& queries) {
    for (const QByteArray& query : queries) {
        SqlTable table;
        // A failed query ends the scan at once, and the later queries are not run.
        if (!transaction.Query(query, &table))
            return RecordUse::CheckFailed;
        // Any row counts as a use, and the queries after it are skipped.
        if (table.rows() > 0)
            return RecordUse::Used;
    }
    // An empty query list comes straight here and answers NotUsed.
    return RecordUse::NotUsed;
}

RecordUse CheckRecordUse(sqlite* db, const QList<QByteArray>& queries) {
    for (const QByteArray& query : queries) {
        SqlTable table;
        if (!SqlGateway::Query(db, query, &table))
            return RecordUse::CheckFailed;
        if (table.rows() > 0)
            return RecordUse::Used;
    }
    return RecordUse::NotUsed;
}

RecordRemoval RemoveUnlessUsed(TransactionGuard& transaction, const QList<QByteArray>& uses,
                               const QList<QByteArray>& deletions, const QList<QByteArray>& whenUsed) {
    RecordRemoval done = RecordRemoval::Deleted;
    // Holds the list to run, so the Used case only swaps the pointer and one loop serves both
    // outcomes.
    const QList<QByteArray>* statements = &deletions;
    switch (FindRecordUse(transaction, uses)) {
    case RecordUse::CheckFailed:
        return RecordRemoval::CheckFailed;
    case RecordUse::Used:
        // With no statements for a used record, nothing is executed and nothing committed, and the
        // transaction goes back to the caller uncommitted.
        if (whenUsed.isEmpty())
            return RecordRemoval::Kept;
        done = RecordRemoval::Hidden;
        statements = &whenUsed;
        break;
    case RecordUse::NotUsed:
        break;
    }
    for (const QByteArray& statement : *statements) {
        if (!transaction.Exec(statement))
            return RecordRemoval::Failed;
    }
    // A failed commit turns a Deleted or Hidden outcome into Failed.
    return transaction.Commit() ? done : RecordRemoval::Failed;
}
