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
