// The debts of a partner as the cash register holds them: each operation's amount less the
// payments made on it, summed by direction.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlIdList.h"
#include "app/data/SqlTable.h"
#include "helperfunc/Numbers.h"

namespace {

// The statement that sums the partner's operations and their payments, one row per operation type
// (0 income, 1 expense): the type, the amounts due and the amounts paid.
QByteArray PartnerDebtsSql(int partnerId, const QByteArray& operationIds) {
    QByteArray sql = SqlGateway::Format(
        "SELECT c.op_type, SUM(c.amount), SUM(COALESCE((SELECT SUM(p.amount) FROM cash_register_cmp p "
        "WHERE p.rec_id = c.rec_id), 0)) FROM cash_register c WHERE c.partner_id = '%d'",
        partnerId);
    if (!operationIds.isNull())
        sql += " AND c.rec_id IN (" + operationIds + ")";
    sql += " GROUP BY c.op_type;";
    return sql;
}

} // namespace

int CBrinvastelDoc::GetPartnerDebts(int partnerId, double amounts[3], const QString& operationIds) {
    amounts[0] = amounts[1] = amounts[2] = 0.0;
    QByteArray ids; // null: no limit
    if (!operationIds.trimmed().isEmpty()) {
        if (!ParseSqlIdList(operationIds, &ids))
            return 0;
        if (ids.isEmpty())
            return 1; // a list of no operations owes nothing
    }

    SqlTable table;
    if (!SqlGateway::Query(GetDB(1), PartnerDebtsSql(partnerId, ids), &table))
        return 0;
    double owedByFirm = 0.0;
    double owedToFirm = 0.0;
    for (int row = 1; row <= table.rows(); ++row) {
        const double unpaid = table.toDouble(row, 1) - table.toDouble(row, 2);
        if (table.toInt(row, 0) == 0)
            owedToFirm += unpaid;
        else
            owedByFirm += unpaid;
    }
    amounts[0] = RoundNumber(owedByFirm, 2);
    amounts[1] = RoundNumber(owedToFirm, 2);
    amounts[2] = RoundNumber(owedToFirm - owedByFirm, 2);
    return 1;
}
