#include "app/reports/sales/PivotCustomerStatements.h"

#include "app/data/SqlGateway.h"

#include <QByteArrayList>

namespace PivotCustomerStatements {

QByteArray Turnover(int year, int precision, int storeId) {
    // The store is compared as a number: the unary plus that keeps the store index out of the sums
    // also takes the column's affinity, and a number never equals a quoted id.
    const QByteArray store = storeId != -1 ? SqlGateway::Format("AND +store_id = %d", storeId) : QByteArray();
    QByteArrayList values;
    QByteArray joins;
    for (int month = 1; month <= 12; ++month) {
        values.append(SqlGateway::Format("ROUND(mt%d.month_total, %d)", month, precision));
        // Every month ends at day 31: the dates are compared as YYYY-MM-DD texts.
        joins += SqlGateway::Format(
            "LEFT JOIN (SELECT partner_id, SUM(oblagaema_sum) AS month_total FROM stokovi_main WHERE doc_dt "
            ">= '%.4d-%.2d-01' AND doc_dt <= '%.4d-%.2d-31' %s GROUP BY partner_id) AS mt%d ON "
            "t.partner_id = mt%d.partner_id ",
            year, month, year, month, store.constData(), month, month);
    }
    // The customers of the year's notes (in the store); the name from the customer's card or, for a
    // customer deleted since, from the copy stored with his latest note of the year.
    return SqlGateway::Format(
        "SELECT DISTINCT COALESCE(p.partner_name, (SELECT sp.partner_name FROM stokovi_partners AS sp WHERE "
        "sp.doc_id = t.last_doc LIMIT 1), '') AS customer_name, %s FROM (SELECT partner_id, MAX(doc_id) AS "
        "last_doc FROM stokovi_main WHERE doc_dt >= '%.4d-01-01' AND doc_dt <= '%.4d-12-31' %s GROUP BY "
        "partner_id) AS t LEFT JOIN partners AS p ON p.partner_id = t.partner_id %s ORDER BY customer_name "
        "ASC;",
        values.join(", ").constData(), year, year, store.constData(), joins.constData());
}

} // namespace PivotCustomerStatements
