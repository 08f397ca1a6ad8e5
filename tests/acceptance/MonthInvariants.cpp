// The month's invariants, computed by the test's own SQL from the documents.
#include "tests/acceptance/MonthFixture.h"
#include "tests/support/StockLedger.h"

using namespace Qt::StringLiterals;

void MonthFixture::CheckInvariants(const char* step) {
    SCOPED_TRACE(step);
    // Per store: the quantity kept equals the documents' signed lines (stores without a row count
    // as 0; a row without documents must be 0).
    const QByteArray perStore =
        "SELECT k.store_id, k.code, ROUND(k.quantity, 3), ROUND(COALESCE(d.q, 0), 3) FROM stores_qtty AS k "
        "LEFT JOIN (SELECT store, code, SUM(q) AS q FROM (" +
        StockLedgerSql() +
        ") GROUP BY store, code) AS d ON d.store = k.store_id AND d.code = k.code "
        "JOIN stocks AS s ON s.code = k.code AND s.is_service = 0 "
        "WHERE ROUND(k.quantity, 3) <> ROUND(COALESCE(d.q, 0), 3);";
    EXPECT_EQ(table(perStore), "") << "store, code, kept, documents";
    const QByteArray withoutRow = "SELECT d.store, d.code, ROUND(SUM(d.q), 3) FROM (" + StockLedgerSql() +
                                  ") AS d JOIN stocks AS s ON s.code = d.code AND s.is_service = 0 "
                                  "WHERE NOT EXISTS (SELECT 1 FROM stores_qtty AS k WHERE "
                                  "k.store_id = d.store AND k.code = d.code) GROUP BY d.store, d.code "
                                  "HAVING ROUND(SUM(d.q), 3) <> 0;";
    EXPECT_EQ(table(withoutRow), "") << "documents of a store without its quantity row";
    // The firm: the item's quantity equals its stores' quantities.
    EXPECT_EQ(
        table("SELECT s.code, ROUND(s.quantity, 3), ROUND(COALESCE(SUM(k.quantity), 0), 3) FROM stocks AS s "
              "LEFT JOIN stores_qtty AS k ON k.code = s.code WHERE s.is_service = 0 "
              "GROUP BY s.code HAVING ROUND(s.quantity, 3) <> ROUND(COALESCE(SUM(k.quantity), 0), 3);"),
        "")
        << "code, firm, stores";
    EXPECT_EQ(table("PRAGMA integrity_check;"), "ok");
    CheckPartnerDebts();
}
