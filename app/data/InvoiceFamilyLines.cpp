#include "app/data/InvoiceFamilyLines.h"

#include "app/data/InvoiceFamilyCopies.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"

namespace InvoiceFamilyLines {

namespace {

// The line `line` begins a run: the line stored just before it (rowid - 1) is not a line of the
// number continuing it (same sign, a smaller line number). A save stores a document's lines one
// after another, numbered upwards, so each save of the number leaves one run.
QByteArray RunStart(const char* line) {
    return SqlGateway::Format(
        "NOT EXISTS (SELECT 1 FROM invoices_items AS run_before WHERE run_before.rowid = %s.rowid - 1 AND "
        "run_before.doc_id = %s.doc_id AND (IFNULL(run_before.quantity, 0) < 0) = (IFNULL(%s.quantity, 0) < "
        "0) AND "
        "IFNULL(run_before.seq_id < %s.seq_id, 1))",
        line, line, line, line);
}

// The condition that the line (alias `line`) of the number is the own line of the document of the
// number whose header has the rowid `headerRowid` and the kind `docType` (all SQL expressions).
// Alone under its number the document owns every line. Otherwise the number's runs belong to its
// headers in their order, as its copies do, while there are as many runs as headers; else the lines
// of the document's sign (a credit note's are negative) belong to the last document of that sign,
// as the rows the kinds cannot tell apart do.
QByteArray OwnLine(const char* line, const char* lineRowid, const QByteArray& number,
                   const QByteArray& headerRowid, const QByteArray& docType) {
    const QByteArray start = RunStart("run_start");
    const char* n = number.constData();
    const char* rowid = headerRowid.constData();
    const char* type = docType.constData();
    return SqlGateway::Format(
        "(NOT EXISTS (SELECT 1 FROM invoices_main AS other_kind WHERE other_kind.doc_id = %s AND "
        "other_kind.doc_type != %s) OR CASE WHEN (SELECT COUNT(*) FROM invoices_items AS run_start WHERE "
        "run_start.doc_id = %s AND %s) = (SELECT COUNT(*) FROM invoices_main AS header_of_number WHERE "
        "header_of_number.doc_id = %s) THEN (SELECT COUNT(*) FROM invoices_items AS run_start WHERE "
        "run_start.doc_id = %s AND run_start.rowid <= %s.%s AND %s) - 1 = (SELECT COUNT(*) FROM "
        "invoices_main AS header_before WHERE header_before.doc_id = %s AND header_before.rowid < %s) ELSE "
        "(IFNULL(%s.quantity, 0) < 0) = (%s = 2) AND NOT EXISTS (SELECT 1 FROM invoices_main AS later_kind "
        "WHERE "
        "later_kind.doc_id = %s AND later_kind.rowid > %s AND (later_kind.doc_type = 2) = (%s = 2)) END)",
        n, type, n, start.constData(), n, n, line, lineRowid, start.constData(), n, rowid, line, type, n,
        rowid, type);
}

} // namespace

std::optional<QByteArray> KindCondition(sqlite* db, const QByteArray& number, int docType) {
    SqlTable others;
    if (!SqlGateway::Query(
            db,
            SqlGateway::Format("SELECT COUNT(DISTINCT doc_type) > 1 FROM invoices_main WHERE doc_id "
                               "= '%s';",
                               number.constData()),
            &others))
        return std::nullopt;
    if (others.toInt(1, 0) == 0)
        return QByteArray();
    return " AND " + OwnLinesSql(number, docType);
}

QByteArray OwnLinesSql(const QByteArray& number, int docType) {
    const QByteArray quoted = '\'' + number + '\'';
    const QByteArray kind = InvoiceFamilyCopies::KindOfNumberSql(number, docType);
    return OwnLine("invoices_items", "rowid", quoted,
                   SqlGateway::Format("(SELECT rowid FROM invoices_main WHERE doc_id = %s AND %s)",
                                      quoted.constData(), kind.constData()),
                   docType >= 0
                       ? QByteArray::number(docType)
                       : SqlGateway::Format("(SELECT doc_type FROM invoices_main WHERE doc_id = %s AND %s)",
                                            quoted.constData(), kind.constData()));
}

QByteArray LineOfHeaderSql(const char* line, const char* header, const char* lineRowid) {
    return OwnLine(line, lineRowid, QByteArray(header) + ".doc_id", QByteArray(header) + ".rowid",
                   QByteArray(header) + ".doc_type");
}

} // namespace InvoiceFamilyLines
