/*
 * Looks up the kind of document an operation's invoice number names, through one query on the
 * stock note the operation is based on.
 */
#include "app/cash/CashOperationInvoice.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSql.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/StockNoteBinding.h"

namespace CashOperationInvoice {

std::optional<int> DocType(CBrinvastelDoc& doc, qint64 basedOnDocId, qint64 invoiceId) {
    // With no based-on note, -1 is answered without a query.
    if (basedOnDocId == 0)
        return -1;
    SqlTable table;
    if (!SqlGateway::Query(
            doc.GetDB(1),
            StockNoteBinding::KindOfPaidDocumentSql(DocIdSql(basedOnDocId), DocIdSql(invoiceId)), &table))
        return std::nullopt;
    // No row and a null kind both answer -1.
    if (table.rows() < 1 || table.isNull(1, 0))
        return -1;
    return table.toInt(1, 0);
}

} // namespace CashOperationInvoice
