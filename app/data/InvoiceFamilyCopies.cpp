/*
 * Builds SQL fragments that pick a document's own row in an invoice-family copy table. The own row
 * is found by rank: how many headers of the same number stand before the document's header. This
 * works on a stored header alias or on a number with a kind, and it feeds a row condition and a
 * guarded DELETE.
 */
#include "app/data/InvoiceFamilyCopies.h"

#include "app/data/SqlGateway.h"

namespace InvoiceFamilyCopies {

namespace {

// The copy whose place among the number's copies is at most the header's place among the number's
// headers, the latest such: the copy at the header's place, or the last one when there are fewer.
QByteArray CopyAtHeaderPlace(const char* table, const QByteArray& number, const QByteArray& headerRowid) {
    // Example: number 5 has headers at rowids 10 and 14, and copies at rowids 3 and 7. For header
    // 14 one header stands before it, both copies have at most one copy before them, and the
    // highest rowid, 7, is chosen. For header 10 only copy 3 qualifies. With copy 3 alone, both
    // headers get 3.
    return SqlGateway::Format(
        "(SELECT own_copy.rowid FROM %s AS own_copy WHERE own_copy.doc_id = %s AND (SELECT COUNT(*) FROM %s "
        "AS copy_before WHERE copy_before.doc_id = own_copy.doc_id AND copy_before.rowid < own_copy.rowid) "
        "<= (SELECT COUNT(*) FROM invoices_main AS header_before WHERE header_before.doc_id = %s AND "
        "header_before.rowid < %s) ORDER BY own_copy.rowid DESC LIMIT 1)",
        table, number.constData(), table, number.constData(), headerRowid.constData());
}

QByteArray Quoted(const QByteArray& number) {
    return '\'' + number + '\'';
}

QByteArray HeaderRowid(const QByteArray& number, int docType) {
    return SqlGateway::Format("(SELECT rowid FROM invoices_main WHERE doc_id = '%s' AND %s)",
                              number.constData(), KindOfNumberSql(number, docType).constData());
}

} // namespace

QByteArray KindOfNumberSql(const QByteArray& number, int docType) {
    // A bare number (-1) takes the lowest doc_type stored for it.
    if (docType >= 0)
        return SqlGateway::Format("doc_type = %d", docType);
    return SqlGateway::Format("doc_type = (SELECT MIN(first_kind.doc_type) FROM invoices_main AS first_kind "
                              "WHERE first_kind.doc_id = "
                              "'%s')",
                              number.constData());
}

QByteArray CopyRowidSql(const char* table, const char* header) {
    // Both the number and the rowid are taken from the header alias's columns, so the fragment is
    // correlated with the outer statement.
    return CopyAtHeaderPlace(table, QByteArray(header) + ".doc_id", QByteArray(header) + ".rowid");
}

QByteArray CopyRowidSql(const char* table, const QByteArray& number, int docType) {
    return CopyAtHeaderPlace(table, Quoted(number), HeaderRowid(number, docType));
}

QByteArray OwnCopyCondition(const char* table, const QByteArray& number, int docType) {
    return "rowid = " + CopyRowidSql(table, number, docType);
}

QByteArray DeleteOwnCopy(const char* table, const QByteArray& number, int docType) {
    // The count comparison lets the delete happen only when the number has exactly as many copies
    // as headers; otherwise the copies are left for the remaining documents.
    return SqlGateway::Format("DELETE FROM %s WHERE doc_id = '%s' AND %s AND (SELECT COUNT(*) FROM %s WHERE "
                              "doc_id = '%s') = (SELECT COUNT(*) FROM invoices_main WHERE doc_id = '%s');",
                              table, number.constData(), OwnCopyCondition(table, number, docType).constData(),
                              table, number.constData(), number.constData());
}

} // namespace InvoiceFamilyCopies
