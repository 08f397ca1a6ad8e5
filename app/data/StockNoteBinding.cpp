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

QByteArray KindOfBoundNoteSql(const QByteArray& noteNumber, const QByteArray& number) {
    return SqlGateway::Format("SELECT doc_type FROM stokovi_main WHERE doc_id = '%s' AND invoice_id = '%s' "
                              "AND invoiced = '1' LIMIT 1;",
                              noteNumber.constData(), number.constData());
}

} // namespace StockNoteBinding
