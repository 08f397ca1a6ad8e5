#pragma once

#include <QByteArray>
#include <QList>

class TransactionGuard;
struct sqlite;

// Whether documents or other records still name a record about to be deleted. The check that
// decides a deletion runs inside the transaction that deletes, so a document stored meanwhile by
// another copy (which then holds the write lock first) is seen, and the record is kept.
enum class RecordUse { NotUsed, Used, CheckFailed };

// Runs the queries in order inside the open transaction; the first that answers a row ends it with
// Used. A failed query is reported by the guard (which rolls back) and answers CheckFailed.
RecordUse FindRecordUse(TransactionGuard& transaction, const QList<QByteArray>& queries);

// The same check read on its own (a failure reported): an earlier word to the operator before a
// deletion, never the deciding one.
RecordUse CheckRecordUse(sqlite* db, const QList<QByteArray>& queries);

// What a use-checked removal did.
enum class RecordRemoval { Deleted, Hidden, Kept, CheckFailed, Failed };

// A removal decided by the use inside the open transaction: an unused record's `deletions` run; a
// used one's `whenUsed` statements run (it is hidden: Hidden) or, with none, it is kept as it is
// (Kept); then the transaction commits. A failed check answers CheckFailed, a failed statement or
// commit Failed (reported by the guard, which rolls back).
RecordRemoval RemoveUnlessUsed(TransactionGuard& transaction, const QList<QByteArray>& uses,
                               const QList<QByteArray>& deletions, const QList<QByteArray>& whenUsed = {});
