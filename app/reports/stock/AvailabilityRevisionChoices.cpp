/*
 * Builds the entries of the availability report's stock-count box. It runs the earlier-revisions
 * statement for the store and the day, puts a placeholder entry numbered -1 first, then adds one
 * "number / date" entry per result row, in the statement's order.
 */
#include "app/reports/stock/AvailabilityRevisionChoices.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/reports/stock/AvailabilityReportQuery.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

namespace AvailabilityRevisionChoices {

bool Load(CBrinvastelDoc& doc, const QDateTime& day, int storeId,
          QList<AvailabilityRevisionChoice>* choices) {
    // Cleared before the query, so a failed query leaves *choices empty.
    choices->clear();
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1), AvailabilityReportQuery::EarlierRevisions(day, storeId), &table))
        return false;
    choices->append({u"-- с начално салдо от ревизия --"_s, -1});
    // Result rows count from 1. Column 0 holds the count's number and column 1 its stored date,
    // which ParseSQLDateString turns into the shown form.
    for (int row = 1; row <= table.rows(); ++row) {
        const qint64 number = table.toInt64(row, 0);
        choices->append(
            {u"%1 / %2"_s.arg(GetDocIDAsString(number, 0), ParseSQLDateString(table.text(row, 1))), number});
    }
    return true;
}

} // namespace AvailabilityRevisionChoices
