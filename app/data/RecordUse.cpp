#include "app/data/RecordUse.h"

#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/TransactionGuard.h"

RecordUse FindRecordUse(TransactionGuard& transaction, const QList<QByteArray>& queries) {
    for (const QByteArray& query : queries) {
        SqlTable table;
        if (!transaction.Query(query, &table))
            return RecordUse::CheckFailed;
        if (table.rows() > 0)
            return RecordUse::Used;
    }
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
