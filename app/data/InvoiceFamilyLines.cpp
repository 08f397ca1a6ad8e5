#include "app/data/InvoiceFamilyLines.h"

#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"

namespace InvoiceFamilyLines {

std::optional<QByteArray> KindCondition(sqlite* db, const QByteArray& number, int docType) {
    if (docType < 0)
        return QByteArray();
    SqlTable others;
    if (!SqlGateway::Query(db,
                           SqlGateway::Format("SELECT COUNT(*) FROM invoices_main WHERE doc_id = '%s' AND "
                                              "doc_type != '%d';",
                                              number.constData(), docType),
                           &others))
        return std::nullopt;
    if (others.toInt(1, 0) == 0)
        return QByteArray();
    return QByteArray(docType == 2 ? " AND quantity < 0" : " AND quantity >= 0");
}

} // namespace InvoiceFamilyLines
