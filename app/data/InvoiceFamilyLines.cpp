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

QByteArray OwnLinesSql(const QByteArray& number, int docType) {
    const char* n = number.constData();
    return SqlGateway::Format(
        "(NOT EXISTS (SELECT 1 FROM invoices_main WHERE doc_id = '%s' AND doc_type != '%d') OR "
        "(NOT EXISTS (SELECT 1 FROM invoices_main WHERE doc_id = '%s' AND doc_type != '%d' AND "
        "(doc_type = 2) = (%d = 2)) AND (quantity < 0) = (%d = 2)))",
        n, docType, n, docType, docType, docType);
}

QByteArray LineOfHeaderSql(const char* line, const char* header) {
    return SqlGateway::Format(
        "(NOT EXISTS (SELECT 1 FROM invoices_main AS other_kind WHERE other_kind.doc_id = "
        "%s.doc_id AND other_kind.doc_type != %s.doc_type) OR (%s.doc_type = 2) = "
        "(%s.quantity < 0))",
        header, header, header, line);
}

} // namespace InvoiceFamilyLines
