#include "app/reports/sales/TurnoverByPartnerQuery.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ProgressPumpGuard.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/reports/stock/ReportStatementParts.h"
#include "helperfunc/SmallHelpers.h"

namespace {

// The windows are painted every so many engine steps while the statement runs.
constexpr int TurnoverPumpPeriod = 200;

// The notes are summed per partner id first; the name comes from the partner's card, or for a
// partner deleted since, from the copy stored with his latest note of the period.
constexpr const char* TurnoverTemplate =
    "SELECT t.partner_id, COALESCE(p.partner_name, (SELECT sp.partner_name FROM stokovi_partners AS sp "
    "WHERE sp.doc_id = t.last_doc LIMIT 1), '') AS name, t.net, t.gross "
    "FROM (SELECT sm.partner_id AS partner_id, MAX(sm.doc_id) AS last_doc, SUM(sm.oblagaema_sum) AS net, "
    "SUM(sm.total_sum) AS gross FROM stokovi_main AS sm WHERE (sm.doc_dt >= '%s' AND sm.doc_dt <= '%s') "
    "%s GROUP BY sm.partner_id) AS t "
    "LEFT JOIN partners AS p ON t.partner_id = p.partner_id ORDER BY name ASC";

enum TurnoverColumn { PartnerIdCell, NameCell, NetCell, GrossCell };

} // namespace

namespace TurnoverByPartnerQuery {

QByteArray Statement(const QDate& from, const QDate& to, int storeId) {
    return SqlGateway::Format(TurnoverTemplate, ReportStatementParts::Day(from).constData(),
                              ReportStatementParts::Day(to).constData(),
                              ReportStatementParts::StoreCondition("sm.store_id", storeId).constData());
}

bool Run(CBrinvastelDoc& doc, const QByteArray& statement, const QString& searchText,
         std::vector<TurnoverByPartnerRow>* rows) {
    rows->clear();
    sqlite* db = doc.GetDB(1);
    SqlTable table;
    bool ok = false;
    {
        const ProgressPumpGuard pump(db, TurnoverPumpPeriod);
        ok = SqlGateway::Query(db, statement, &table);
    }
    if (!ok)
        return false;
    rows->reserve(size_t(table.rows()));
    for (int row = 1; row <= table.rows(); ++row) {
        TurnoverByPartnerRow entry;
        entry.name = table.text(row, NameCell);
        if (!searchText.isEmpty() && FindStringMatch(searchText, AddSearchToken(entry.name), 0) == 0)
            continue;
        entry.partnerId = table.toInt64(row, PartnerIdCell);
        entry.net = table.toDouble(row, NetCell);
        entry.gross = table.toDouble(row, GrossCell);
        rows->push_back(std::move(entry));
    }
    return true;
}

} // namespace TurnoverByPartnerQuery
