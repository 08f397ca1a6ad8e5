#include "app/reports/sales/PivotCustomerProfitStatement.h"

#include "app/data/SqlGateway.h"

#include <QByteArrayList>

namespace PivotCustomerProfitStatement {

QByteArray Build(int year, int precision, int storeId) {
    // The store id is compared as a number: the unary plus leaves the column without affinity, so a
    // quoted id would never match.
    const QByteArray store =
        storeId != -1 ? SqlGateway::Format("AND +sm.store_id = %d", storeId) : QByteArray();
    QByteArrayList values;
    QByteArray joins;
    QByteArrayList nonZero;
    for (int month = 1; month <= 12; ++month) {
        values.append(SqlGateway::Format("ROUND(mt%d.month_total, %d)", month, precision));
        // Every month ends at day 31: the dates are compared as YYYY-MM-DD texts.
        joins += SqlGateway::Format(
            "LEFT JOIN ( SELECT sm.partner_id AS partner_id, SUM(si.end_price - (sm.discount / 100  * "
            "si.end_price) - (ABS(si.quantity) * si.cost_price)) AS month_total FROM stokovi_main AS sm "
            "INNER JOIN (SELECT doc_id, end_price, quantity, cost_price FROM stokovi_items) AS si ON "
            "si.doc_id "
            "= sm.doc_id WHERE sm.doc_dt >= '%.4d-%.2d-01' AND sm.doc_dt <= '%.4d-%.2d-31' %s GROUP BY "
            "sm.partner_id ) AS mt%d ON t.partner_id = mt%d.partner_id ",
            year, month, year, month, store.constData(), month, month);
        nonZero.append(SqlGateway::Format("mt%d.month_total <> 0", month));
    }
    // The customers of the year's notes; the name from the customer's card, or for a customer deleted
    // since, from the copy stored with his latest note of the year.
    return SqlGateway::Format(
        "SELECT DISTINCT t.partner_id, COALESCE(p.partner_name, (SELECT sp.partner_name FROM "
        "stokovi_partners "
        "AS sp WHERE sp.doc_id = t.last_doc LIMIT 1), '') AS customer_name, %s FROM (SELECT partner_id, "
        "MAX(doc_id) AS last_doc FROM stokovi_main WHERE doc_dt >= '%.4d-01-01' AND doc_dt <= '%.4d-12-31' "
        "GROUP BY partner_id) AS t LEFT JOIN partners AS p ON p.partner_id = t.partner_id %s WHERE (%s) "
        "ORDER BY customer_name ASC;",
        values.join(", ").constData(), year, year, joins.constData(), nonZero.join(" OR ").constData());
}

} // namespace PivotCustomerProfitStatement
