// A year's sales, deliveries and production by month, for the income and expenses diagram.
#include "app/data/CBrinvastelDoc.h"

#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"

#include <QDate>
#include <algorithm>

namespace {

constexpr int kTurnoverValues = 40;

// The month of a stored date "YYYY-MM-DD": the current month for an empty date, 0 when the text
// holds no month.
int MonthOf(const QByteArray& date) {
    if (date.isEmpty())
        return QDate::currentDate().month();
    bool ok = false;
    const int month = date.mid(5, 2).toInt(&ok);
    return ok ? month : 0;
}

// Adds each row's sum (column 1) to the month of its date (column 0) at the given offset (1 sales,
// 2 deliveries, 3 production). false after a reported failure.
bool AddMonthlySums(sqlite* db, const QByteArray& sql, int offset, double* out) {
    SqlTable table;
    if (!SqlGateway::Query(db, sql, &table))
        return false;
    for (int row = 1; row <= table.rows(); ++row) {
        const int month = MonthOf(table.bytes(row, 0));
        if (month < 1 || month > 12)
            continue;
        out[3 * month + offset] += table.toDouble(row, 1); // an empty sum counts 0
    }
    return true;
}

} // namespace

int CBrinvastelDoc::GetMonthlyTurnover(int year, double* out) {
    std::fill(out, out + kTurnoverValues, 0.0);
    const int storeId = GetActiveStore().id;
    const bool allStores = storeId == -1;

    const QByteArray sales =
        allStores ? SqlGateway::Format("SELECT doc_dt, oblagaema_sum FROM stokovi_main WHERE (doc_dt >= "
                                       "'%d-01-01' AND doc_dt <= '%d-12-31') ORDER BY doc_dt ASC;",
                                       year, year)
                  : SqlGateway::Format("SELECT doc_dt, oblagaema_sum FROM stokovi_main WHERE (doc_dt >= "
                                       "'%d-01-01' AND doc_dt <= '%d-12-31') AND store_id = '%d' ORDER BY "
                                       "doc_dt ASC;",
                                       year, year, storeId);
    const QByteArray deliveries =
        allStores ? SqlGateway::Format("SELECT doc_dt, (oblagaema_sum + transport_costs) FROM supplies_main "
                                       "WHERE (doc_dt >= '%d-01-01' AND doc_dt <= '%d-12-31');",
                                       year, year)
                  : SqlGateway::Format("SELECT doc_dt, (oblagaema_sum + transport_costs) FROM supplies_main "
                                       "WHERE (doc_dt >= '%d-01-01' AND doc_dt <= '%d-12-31') AND store_id = "
                                       "'%d';",
                                       year, year, storeId);
    const QByteArray production =
        allStores
            ? SqlGateway::Format("SELECT doc_dt, ROUND((quantity * cost_price),2) as total_price FROM "
                                 "production_cmp WHERE (doc_dt >= '%d-01-01' AND doc_dt <= '%d-12-31');",
                                 year, year)
            : SqlGateway::Format("SELECT doc_dt, ROUND((quantity * cost_price),2) as total_price FROM "
                                 "production_cmp WHERE (doc_dt >= '%d-01-01' AND doc_dt <= '%d-12-31') "
                                 "AND store_id = '%d';",
                                 year, year, storeId);

    sqlite* db = GetDB(1);
    if (!AddMonthlySums(db, sales, 1, out) || !AddMonthlySums(db, deliveries, 2, out) ||
        !AddMonthlySums(db, production, 3, out))
        return 0;

    out[0] = std::max(0.0, *std::max_element(out + 4, out + kTurnoverValues));
    return 1;
}
