/*
 * Looks up production document numbers with direct queries on the production table: the highest
 * doc_id, and whether a given number is taken. ResolveNewNumber combines the two lookups. Each
 * lookup reports through an optional ok pointer whether its query ran.
 */
#include "app/stockops/ProductionNumbering.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"

#include <cmath>

namespace {

// The ok pointer is optional; null skips the report.
void SetLookupOk(bool* ok, bool value) {
    if (ok != nullptr)
        *ok = value;
}

} // namespace

qint64 ProductionNumbering::GetMaxDocId(CBrinvastelDoc& doc, bool* ok) {
    SqlTable table;
    const bool read = SqlGateway::Query(doc.GetDB(1), "SELECT MAX(doc_id) FROM production;", &table);
    SetLookupOk(ok, read);
    // A failed query, no row, or a NULL maximum (an empty table) all give 0, so the next number
    // becomes 1. The maximum is read as a double and truncated.
    if (!read || table.rows() < 1 || table.isNull(1, 0))
        return 0;
    return static_cast<qint64>(std::trunc(table.toDouble(1, 0)));
}

bool ProductionNumbering::DocIdExists(CBrinvastelDoc& doc, qint64 number, bool* ok) {
    SqlTable table;
    const bool read =
        SqlGateway::Query(doc.GetDB(1),
                          SqlGateway::Format("SELECT doc_id FROM production WHERE doc_id = '%lld';",
                                             static_cast<long long>(number)),
                          &table);
    SetLookupOk(ok, read);
    // A failed query counts the number as taken.
    if (!read)
        return true;
    // A row whose value is NULL or empty counts as absent.
    return table.rows() > 0 && !table.isNull(1, 0) && table.bytes(1, 0) != "";
}

// A free number is left as it is. A taken one becomes the maximum plus one, for example 12 taken
// with a maximum of 40 gives 41. Any failed lookup returns false.
bool ProductionNumbering::ResolveNewNumber(CBrinvastelDoc& doc, qint64* number) {
    bool ok = false;
    const bool taken = DocIdExists(doc, *number, &ok);
    if (!ok)
        return false;
    if (!taken)
        return true;
    const qint64 last = GetMaxDocId(doc, &ok);
    if (!ok)
        return false;
    *number = last + 1;
    return true;
}
