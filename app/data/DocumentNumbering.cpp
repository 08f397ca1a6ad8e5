/*
 * Reads the document numbers of one table on the connection doc.GetDB(1) and reports through the
 * optional `ok` whether the query ran, so that ResolveNewNumber can stop on a failure instead of
 * trusting the fallback answers.
 */
#include "app/data/DocumentNumbering.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"

#include <cmath>

namespace {

void SetLookupOk(bool* ok, bool value) {
    if (ok != nullptr)
        *ok = value;
}

} // namespace

qint64 DocumentNumbering::GetMaxNumber(CBrinvastelDoc& doc, const char* table, bool* ok) {
    SqlTable result;
    const bool read =
        SqlGateway::Query(doc.GetDB(1), SqlGateway::Format("SELECT MAX(doc_id) FROM %s;", table), &result);
    SetLookupOk(ok, read);
    if (!read || result.rows() < 1 || result.isNull(1, 0))
        return 0;
    // The maximum is read as a double and its fraction cut off, so 41.0 gives 41.
    return static_cast<qint64>(std::trunc(result.toDouble(1, 0)));
}

bool DocumentNumbering::NumberExists(CBrinvastelDoc& doc, const char* table, qint64 number, bool* ok) {
    SqlTable result;
    const bool read = SqlGateway::Query(doc.GetDB(1),
                                        SqlGateway::Format("SELECT doc_id FROM %s WHERE doc_id = '%lld';",
                                                           table, static_cast<long long>(number)),
                                        &result);
    SetLookupOk(ok, read);
    if (!read)
        return true;
    // A row whose doc_id is NULL does not count as taken.
    return result.rows() > 0 && !result.isNull(1, 0);
}

bool DocumentNumbering::ResolveNewNumber(CBrinvastelDoc& doc, const char* table, qint64* number) {
    bool ok = false;
    const bool taken = NumberExists(doc, table, *number, &ok);
    if (!ok)
        return false;
    if (!taken)
        return true;
    const qint64 last = GetMaxNumber(doc, table, &ok);
    if (!ok)
        return false;
    *number = last + 1;
    return true;
}
