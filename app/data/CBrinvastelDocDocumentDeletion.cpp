// Deleting invoices, stock notes and transfers: each document goes with everything that hangs on it,
// and its effect on stock is undone, in one transaction. Inside a caller's open transaction (a
// credit note takes its stock note with it) the guard becomes a savepoint, so the caller's rollback
// undoes the deletion too.
#include "app/data/CBrinvastelDoc.h"

#include "app/data/DocumentSql.h"
#include "app/data/InvoiceFamilyCopies.h"
#include "app/data/InvoiceFamilyLines.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/StockReturn.h"
#include "app/data/TransactionGuard.h"

namespace {

// Removes the stock note's cash operation and its payments: the given operation, or every
// operation bound to the note. Payments never outlive their operation, as a new operation may be
// given the same number.
bool DeleteSaleCashOperation(TransactionGuard& transaction, const QByteArray& docId, int operationId) {
    if (operationId > 0) {
        return transaction.Exec(
                   SqlGateway::Format("DELETE FROM cash_register_cmp WHERE rec_id = '%d';", operationId)) &&
               transaction.Exec(
                   SqlGateway::Format("DELETE FROM cash_register WHERE rec_id = '%d';", operationId));
    }
    return transaction.Exec(SqlGateway::Format(
               "DELETE FROM cash_register_cmp WHERE rec_id IN (SELECT rec_id FROM cash_register WHERE "
               "based_on_doc_id = '%s' AND op_type = '0' AND based_on_doc_id != '0');",
               docId.constData())) &&
           transaction.Exec(SqlGateway::Format("DELETE FROM cash_register WHERE based_on_doc_id = '%s' AND "
                                               "op_type = '0' AND based_on_doc_id != '0';",
                                               docId.constData()));
}

} // namespace

int CBrinvastelDoc::DeleteInvoice(qint64 docId, int docType, bool* gone) {
    const QByteArray id = DocIdSql(docId);
    TransactionGuard transaction(GetDB(1));
    // An invoice, a debit note and a credit note may share a number: only the chosen kind goes, with
    // its own copies (found by its header, so first) and its own lines; the header last. Lines that
    // cannot be told apart are refused, not taken from another document.
    const std::optional<QByteArray> ownLines =
        InvoiceFamilyLines::KindCondition(GetDB(1), id, docType, InvoiceFamilyLines::Purpose::Change, gone);
    if (!ownLines || !transaction.IsOpen() ||
        !transaction.Exec(InvoiceFamilyCopies::DeleteOwnCopy("invoices_partners", id, docType)) ||
        !transaction.Exec(InvoiceFamilyCopies::DeleteOwnCopy("invoices_firmdata", id, docType)) ||
        !transaction.Exec(SqlGateway::Format("DELETE FROM invoices_items WHERE doc_id = '%s'%s;",
                                             id.constData(), ownLines->constData())) ||
        !ChangeDocHeader(
            transaction, GetDB(1), RewrittenRecord::Kind::Sale,
            SqlGateway::Format("DELETE FROM invoices_main WHERE doc_id = '%s' AND doc_type = '%d';",
                               id.constData(), docType),
            gone))
        return 0;
    // What the kinds could not tell apart goes with the number's last document.
    SqlTable others;
    if (!transaction.Query(
            SqlGateway::Format("SELECT COUNT(*) FROM invoices_main WHERE doc_id = '%s';", id.constData()),
            &others))
        return 0;
    if (others.toInt(1, 0) == 0 &&
        !DeleteDocRows(transaction, {"invoices_partners", "invoices_firmdata", "invoices_items"}, id))
        return 0;
    return transaction.Commit() ? 1 : 0;
}

int CBrinvastelDoc::DeleteStockNote(qint64 docId, int cashOperationId, bool* gone) {
    const QByteArray id = DocIdSql(docId);
    TransactionGuard transaction(GetDB(1));
    // A failed lookup changes nothing: the goods would go back to a wrong store. A missing note is
    // refused by its header's deletion.
    const int storeId = GetDocumentStore(3, docId, nullptr, nullptr);
    if (storeId < 0 && storeId != NoSuchDocument)
        return 0;
    const bool deleted =
        ChangeDocHeader(transaction, GetDB(1), RewrittenRecord::Kind::Sale,
                        DeleteDocRowsSql("stokovi_main", id), gone) &&
        DeleteDocRows(transaction, {"stokovi_partners", "stokovi_firmdata"}, id) &&
        ReturnLinesToStore(
            *this, transaction,
            SqlGateway::Format("SELECT item_code, quantity FROM stokovi_items WHERE doc_id = '%s';",
                               id.constData()),
            storeId) &&
        DeleteDocRows(transaction, {"stokovi_items"}, id) &&
        DeleteSaleCashOperation(transaction, id, cashOperationId) &&
        // The recipe materials the sale consumed go back to the same store.
        ReturnLinesToStore(
            *this, transaction,
            SqlGateway::Format("SELECT code, quantity FROM soldmat WHERE doc_id = '%s';", id.constData()),
            storeId) &&
        DeleteDocRows(transaction, {"soldmat"}, id);
    return (deleted && transaction.Commit()) ? 1 : 0;
}

int CBrinvastelDoc::DeleteTransfer(qint64 docId, bool* gone) {
    const QByteArray id = DocIdSql(docId);
    TransactionGuard transaction(GetDB(1));
    int storeFrom = 0;
    int storeTo = 0;
    const int found = GetDocumentStore(5, docId, &storeFrom, &storeTo);
    if (found < 0 && found != NoSuchDocument)
        return 0;
    SqlTable lines;
    if (!ChangeDocHeader(transaction, GetDB(1), RewrittenRecord::Kind::Transfer,
                         DeleteDocRowsSql("transfers_main", id), gone) ||
        !transaction.Query(
            SqlGateway::Format("SELECT item_code, item_qtty FROM transfers_items WHERE doc_id = '%s';",
                               id.constData()),
            &lines))
        return 0;
    // Back from the receiving store to the sending one; the firm-wide quantity ends as it was.
    for (int row = 1; row <= lines.rows(); ++row) {
        const QString code = lines.text(row, 0);
        const double quantity = lines.toDouble(row, 1);
        if (AddStockQuantity(code, &quantity, storeFrom, 0, 0, nullptr) == 0 ||
            SubtractStockQuantity(code, &quantity, storeTo, -1.0, 0, nullptr) == 0)
            return 0;
    }
    if (!DeleteDocRows(transaction, {"transfers_items"}, id))
        return 0;
    return transaction.Commit() ? 1 : 0;
}
