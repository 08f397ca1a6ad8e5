#include "app/shell/DocumentRemoval.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSql.h"
#include "app/data/InvoiceFamilyLines.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

#include <QStringList>

namespace DocumentRemoval {

namespace {

// The stock notes that name the invoice-family document: a note carries the doc_type of the
// document it was made with, and a note invoiced later by an invoice carries 0, as invoices do.
QByteArray NotesOfDocument(const QByteArray& id, int docType) {
    return SqlGateway::Format("SELECT doc_id FROM stokovi_main WHERE invoice_id = '%s' AND doc_type = '%d'",
                              id.constData(), docType);
}

// The stock notes of the document and their lines are no longer invoiced; with the cash
// operations too, the sale's operations of those notes lose the reference (and every sale
// operation naming the number, once no other kind uses it). The cash statement comes first:
// it finds the notes by their reference.
bool ReleaseStockNotes(TransactionGuard& transaction, const QByteArray& id, int docType, bool cash) {
    const QByteArray notes = NotesOfDocument(id, docType);
    if (cash &&
        !transaction.Exec(SqlGateway::Format(
            "UPDATE cash_register SET invoice_id = '0' WHERE invoice_id = '%s' AND op_type = '0' AND "
            "(based_on_doc_id IN (%s) OR NOT EXISTS (SELECT 1 FROM invoices_main WHERE doc_id = '%s'));",
            id.constData(), notes.constData(), id.constData())))
        return false;
    return transaction.Exec(SqlGateway::Format("UPDATE stokovi_items SET invoiced = '0', invoice_id = '0' "
                                               "WHERE invoice_id = '%s' AND doc_id IN (%s);",
                                               id.constData(), notes.constData())) &&
           transaction.Exec(SqlGateway::Format(
               "UPDATE stokovi_main SET invoiced = '0', invoice_id = '0' WHERE invoice_id = '%s' AND "
               "doc_type = '%d';",
               id.constData(), docType));
}

} // namespace

bool DeletePlainDocument(CBrinvastelDoc& doc, PlainKind kind, qint64 number) {
    const QByteArray id = DocIdSql(number);
    TransactionGuard transaction(doc.GetDB(1));
    bool deleted = false;
    switch (kind) {
    case PlainKind::Request:
        deleted = DeleteDocRows(transaction, {"requests_main", "requests_items"}, id);
        break;
    case PlainKind::WarrantyCard:
        deleted = DeleteDocRows(transaction, {"gk_main", "gk_items"}, id);
        break;
    case PlainKind::Offer:
        deleted = DeleteDocRows(transaction, {"offers", "offers_cmp"}, id);
        break;
    case PlainKind::Proforma:
        deleted = DeleteDocRows(
            transaction, {"proforms_main", "proforms_partners", "proforms_firmdata", "proforms_items"}, id);
        break;
    }
    return deleted && transaction.Commit();
}

int ResolveInvoiceType(CBrinvastelDoc& doc, qint64 number, int given, int preferred) {
    SqlTable kinds;
    if (!SqlGateway::Query(doc.GetDB(1),
                           SqlGateway::Format("SELECT doc_type FROM invoices_main WHERE doc_id = '%s';",
                                              DocIdSql(number).constData()),
                           &kinds))
        return -1;
    QList<int> stored;
    for (int row = 1; row <= kinds.rows(); ++row)
        stored.append(kinds.toInt(row, 0));
    if (given >= 0)
        return stored.contains(given) ? given : -1;
    if (stored.size() == 1)
        return stored.first();
    return stored.contains(preferred) ? preferred : -1;
}

std::optional<qint64> BoundStockNote(CBrinvastelDoc& doc, qint64 number, int docType) {
    SqlTable notes;
    const QByteArray id = DocIdSql(number);
    if (!SqlGateway::Query(doc.GetDB(1), NotesOfDocument(id, docType) + " AND invoiced = '1';", &notes))
        return std::nullopt;
    // Several notes invoiced together name no single one.
    return notes.rows() == 1 ? notes.toInt64(1, 0) : 0;
}

bool DeleteInvoiceDocument(CBrinvastelDoc& doc, qint64 number, int docType, qint64 boundNote) {
    const QByteArray id = DocIdSql(number);
    TransactionGuard transaction(doc.GetDB(1));
    if (!transaction.IsOpen() || doc.DeleteInvoice(number, docType) != 1)
        return false;
    const bool done = docType == CreditNoteType ? (boundNote == 0 || doc.DeleteStockNote(boundNote, -1) == 1)
                                                : ReleaseStockNotes(transaction, id, docType, true);
    return done && transaction.Commit();
}

AnnulmentResult AnnulInvoice(CBrinvastelDoc& doc, qint64 number, int docType, qint64 boundNote,
                             NoteAfterAnnulment note) {
    const QByteArray id = DocIdSql(number);
    TransactionGuard transaction(doc.GetDB(1));
    // The lines carry no kind: the kind's own are marked, and those the kinds cannot tell apart
    // once every document of the number is annulled.
    if (!transaction.Exec(SqlGateway::Format(
            "UPDATE invoices_main set canceled = '1' WHERE doc_id = '%s' AND doc_type = '%d';",
            id.constData(), docType)) ||
        !transaction.Exec(SqlGateway::Format(
            "UPDATE invoices_items SET canceled = '1' WHERE doc_id = '%s' AND (%s OR NOT EXISTS (SELECT 1 "
            "FROM "
            "invoices_main WHERE doc_id = '%s' AND canceled = '0'));",
            id.constData(), InvoiceFamilyLines::OwnLinesSql(id, docType).constData(), id.constData())))
        return AnnulmentResult::AnnulFailed;

    bool noteDone = true;
    if (boundNote != 0 && (docType == CreditNoteType || note == NoteAfterAnnulment::Delete))
        noteDone = doc.DeleteStockNote(boundNote, -1) == 1;
    else
        noteDone = ReleaseStockNotes(transaction, id, docType, false);
    if (!noteDone) {
        transaction.Rollback();
        return AnnulmentResult::NoteFailed;
    }
    return transaction.Commit() ? AnnulmentResult::Done : AnnulmentResult::AnnulFailed;
}

bool DeleteStockCount(CBrinvastelDoc& doc, qint64 number) {
    const QByteArray id = DocIdSql(number);
    SqlTable head;
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format("SELECT store_id FROM revisions WHERE doc_id = '%s';", id.constData()),
            &head) ||
        head.rows() < 1)
        return false;
    const int storeId = head.toInt(1, 0);

    SqlTable lines;
    if (!SqlGateway::Query(doc.GetDB(1),
                           SqlGateway::Format("SELECT item_code, projected_quantity, actual_quantity FROM "
                                              "revisions_cmp WHERE doc_id = '%s'  AND projected_quantity != "
                                              "actual_quantity;",
                                              id.constData()),
                           &lines))
        return false;
    // The count added actual - projected; taking the difference away undoes it (a shortage comes back).
    QStringList stock;
    for (int row = 1; row <= lines.rows(); ++row) {
        const double difference = RoundNumber(lines.toDouble(row, 2) - lines.toDouble(row, 1), 5);
        if (doc.SubtractStockQuantity(lines.text(row, 0), &difference, storeId, -1.0, 1, &stock) != 1)
            return false;
    }

    TransactionGuard transaction(doc.GetDB(1));
    if (!DeleteDocRows(transaction, {"revisions"}, id))
        return false;
    for (const QString& statement : stock) {
        if (!transaction.Exec(ToAnsi(statement)))
            return false;
    }
    return DeleteDocRows(transaction, {"revisions_cmp"}, id) && transaction.Commit();
}

} // namespace DocumentRemoval
