#include "app/data/StoreRows.h"

#include "app/data/ProgressPumpGuard.h"
#include "app/data/SqlGateway.h"
#include "app/data/TransactionGuard.h"

QByteArray StoreRows::OfItem(const QByteArray& ansiCode) {
    return SqlGateway::Format(
        "INSERT INTO stores_qtty (store_id, code, quantity) SELECT st.id, '%q', 0 FROM stores AS st WHERE "
        "NOT "
        "EXISTS (SELECT 1 FROM stores_qtty AS q WHERE q.store_id = st.id AND q.code = '%q');",
        ansiCode.constData(), ansiCode.constData());
}

QByteArray StoreRows::OfStore(int storeId) {
    // A code stored twice (older databases) still gets one row: the pair is unique.
    return SqlGateway::Format(
        "INSERT INTO stores_qtty (store_id, code, quantity) SELECT DISTINCT %d, s.code, 0 FROM stocks AS s "
        "WHERE NOT EXISTS (SELECT 1 FROM stores_qtty AS q WHERE q.store_id = %d AND q.code = s.code);",
        storeId, storeId);
}

QByteArray StoreRows::OfItemsAfter(long long lastRowId) {
    return SqlGateway::Format("INSERT INTO stores_qtty (store_id, code, quantity) SELECT st.id, s.code, 0 "
                              "FROM stocks AS s, stores AS st WHERE s.rowid > %lld;",
                              lastRowId);
}

bool StoreRows::AddMissing(sqlite* db) {
    // Counting walks the tables' pages without looking up a single pair. While every item has its one
    // row in every store the counts agree; rows left of a gone item or store make them differ, and
    // then the pairs are looked at one by one.
    SqlTable counts;
    if (!SqlGateway::Query(db,
                           "SELECT (SELECT COUNT(*) FROM stores_qtty) = (SELECT COUNT(DISTINCT code) FROM "
                           "stocks) * (SELECT COUNT(*) FROM stores);",
                           &counts))
        return false;
    if (counts.toInt(1, 0) == 1)
        return true;
    ProgressPumpGuard pump(db, 1000);
    TransactionGuard transaction(db);
    return transaction.Exec(
               "INSERT INTO stores_qtty (store_id, code, quantity) SELECT st.id, s.code, 0 FROM (SELECT "
               "DISTINCT code FROM stocks) AS s, stores AS st WHERE NOT EXISTS (SELECT 1 FROM stores_qtty AS "
               "q WHERE q.store_id = st.id AND q.code = s.code);") &&
           transaction.Commit();
}
