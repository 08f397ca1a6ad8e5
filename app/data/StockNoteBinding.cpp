#include "app/data/StockNoteBinding.h"

#include "app/data/InvoiceFamilyCopies.h"
#include "app/data/SqlGateway.h"

namespace StockNoteBinding {

QByteArray BindAssignments(const QByteArray& number, int docType) {
    return SqlGateway::Format("invoiced = '1', invoice_id = '%s', doc_type = '%d'", number.constData(),
                              docType);
}

QByteArray ReleaseAssignments() {
    return QByteArrayLiteral("invoiced = '0', invoice_id = '0'");
}

QByteArray NamesDocument(const QByteArray& number, int docType) {
    return SqlGateway::Format("invoice_id = '%s' AND %s", number.constData(),
                              InvoiceFamilyCopies::KindOfNumberSql(number, docType).constData());
}

QByteArray BoundTo(const QByteArray& number, int docType) {
    return NamesDocument(number, docType) + " AND invoiced = '1'";
}

QByteArray KindOfPaidDocumentSql(const QByteArray& noteNumber, const QByteArray& number) {
    // First the note's own kind (bound to the number, or let go and keeping it); once the note is
    // bound to another document, the kinds under the number whose own note is not another note's.
    return SqlGateway::Format(
        "SELECT kind FROM (SELECT n.doc_type AS kind, 0 AS rank FROM stokovi_main AS n WHERE n.doc_id = "
        "'%s' AND ((n.invoiced = '1' AND n.invoice_id = '%s') OR n.invoiced = '0') AND EXISTS (SELECT 1 "
        "FROM invoices_main AS d WHERE d.doc_id = '%s' AND d.doc_type = n.doc_type) UNION ALL SELECT "
        "d.doc_type, 1 FROM invoices_main AS d WHERE d.doc_id = '%s' AND EXISTS (SELECT 1 FROM "
        "stokovi_main AS n WHERE n.doc_id = '%s' AND n.invoiced = '1' AND n.invoice_id <> '%s') AND NOT "
        "EXISTS (SELECT 1 FROM stokovi_main AS o WHERE o.invoiced = '1' AND o.invoice_id = '%s' AND "
        "o.doc_type = d.doc_type AND o.doc_id <> '%s')) ORDER BY rank, kind LIMIT 1;",
        noteNumber.constData(), number.constData(), number.constData(), number.constData(),
        noteNumber.constData(), number.constData(), number.constData(), noteNumber.constData());
}

} // namespace StockNoteBinding
