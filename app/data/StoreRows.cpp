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

namespace {

// The stores some item lacks its row in. For each store the items' codes and the store's rows are
// both read in code order from their indexes and merged, one pass over each: no pair is looked up
// alone, and a store stops at its first missing code.
const QByteArray kStoresLackingRows =
    "SELECT DISTINCT st.id FROM stores AS st WHERE (SELECT code FROM stocks EXCEPT SELECT code FROM "
    "stores_qtty WHERE store_id = st.id ORDER BY 1 LIMIT 1) IS NOT NULL ORDER BY st.id;";

} // namespace

bool StoreRows::AddMissing(sqlite* db) {
    SqlTable lacking;
    if (!SqlGateway::Query(db, kStoresLackingRows, &lacking))
        return false;
    if (lacking.rows() == 0)
        return true;
    ProgressPumpGuard pump(db, 1000);
    TransactionGuard transaction(db);
    for (int row = 1; row <= lacking.rows(); ++row) {
        if (!transaction.Exec(OfStore(lacking.toInt(row, 0))))
            return false;
    }
    return transaction.Commit();
}
