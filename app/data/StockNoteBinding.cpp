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
    return SqlGateway::Format(
        "SELECT n.doc_type FROM stokovi_main AS n WHERE n.doc_id = '%s' AND ((n.invoiced = '1' AND "
        "n.invoice_id = '%s') OR n.invoiced = '0') AND EXISTS (SELECT 1 FROM invoices_main AS d WHERE "
        "d.doc_id = '%s' AND d.doc_type = n.doc_type) LIMIT 1;",
        noteNumber.constData(), number.constData(), number.constData());
}

} // namespace StockNoteBinding
