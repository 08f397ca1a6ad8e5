#include "app/shell/DocumentRemoval.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSql.h"
#include "app/data/InvoiceFamilyLines.h"
#include "app/data/RequiredDocumentState.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/StockNoteBinding.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

#include <QStringList>
#include <initializer_list>

namespace DocumentRemoval {

namespace {

// The stock notes that name the invoice-family document under its number and kind.
QByteArray NotesOfDocument(const QByteArray& id, int docType) {
    return "SELECT doc_id FROM stokovi_main WHERE " + StockNoteBinding::NamesDocument(id, docType);
}

// The stock notes of the document and their lines are no longer invoiced; with the cash
// operations too, the sale's operations of those notes lose the reference (and every sale
// operation naming the number, once no other kind uses it). The cash statement comes first:
// it finds the notes by their reference, and so do the lines.
bool ReleaseStockNotes(TransactionGuard& transaction, const QByteArray& id, int docType, bool cash) {
    const QByteArray notes = NotesOfDocument(id, docType);
    if (cash &&
        !transaction.Exec(SqlGateway::Format(
            "UPDATE cash_register SET invoice_id = '0' WHERE invoice_id = '%s' AND op_type = '0' AND "
            "(based_on_doc_id IN (%s) OR NOT EXISTS (SELECT 1 FROM invoices_main WHERE doc_id = '%s'));",
            id.constData(), notes.constData(), id.constData())))
        return false;
    return transaction.Exec(SqlGateway::Format(
               "UPDATE stokovi_items SET %s WHERE invoice_id = '%s' AND doc_id "
               "IN (%s);",
               StockNoteBinding::ReleaseAssignments().constData(), id.constData(), notes.constData())) &&
           transaction.Exec(SqlGateway::Format("UPDATE stokovi_main SET %s WHERE %s;",
                                               StockNoteBinding::ReleaseAssignments().constData(),
                                               StockNoteBinding::NamesDocument(id, docType).constData()));
}

} // namespace

bool DeletePlainDocument(CBrinvastelDoc& doc, PlainKind kind, qint64 number, bool* gone) {
    // The header first, counted: a document deleted meanwhile elsewhere is refused.
    struct Tables {
        RewrittenRecord::Kind kind;
        const char* header;
        std::initializer_list<const char*> others;
    };
    static const Tables tables[] = {
        {RewrittenRecord::Kind::Request, "requests_main", {"requests_items"}},
        {RewrittenRecord::Kind::WarrantyCard, "gk_main", {"gk_items"}},
        {RewrittenRecord::Kind::Offer, "offers", {"offers_cmp"}},
        {RewrittenRecord::Kind::Sale,
         "proforms_main",
         {"proforms_partners", "proforms_firmdata", "proforms_items"}},
    };
    const Tables& t = tables[int(kind)];
    const QByteArray id = DocIdSql(number);
    TransactionGuard transaction(doc.GetDB(1));
    return ChangeDocHeader(transaction, doc.GetDB(1), t.kind, DeleteDocRowsSql(t.header, id), gone) &&
           DeleteDocRows(transaction, t.others, id) && transaction.Commit();
}

int ResolveInvoiceType(CBrinvastelDoc& doc, qint64 number, int given, int preferred, bool* failed) {
    SqlTable kinds;
    const bool read =
        SqlGateway::Query(doc.GetDB(1),
                          SqlGateway::Format("SELECT doc_type FROM invoices_main WHERE doc_id = '%s';",
                                             DocIdSql(number).constData()),
                          &kinds);
    if (failed != nullptr)
        *failed = !read;
    if (!read)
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
    if (!SqlGateway::Query(
            doc.GetDB(1),
            "SELECT doc_id FROM stokovi_main WHERE " + StockNoteBinding::BoundTo(id, docType) + ';', &notes))
        return std::nullopt;
    // Several notes invoiced together name no single one.
    return notes.rows() == 1 ? notes.toInt64(1, 0) : 0;
}

bool DeleteInvoiceDocument(CBrinvastelDoc& doc, qint64 number, int docType, qint64 boundNote, bool* gone) {
    const QByteArray id = DocIdSql(number);
    TransactionGuard transaction(doc.GetDB(1));
    if (!transaction.IsOpen() || doc.DeleteInvoice(number, docType, gone) != 1)
        return false;
    const bool done = docType == CreditNoteType
                          ? (boundNote == 0 || doc.DeleteStockNote(boundNote, -1, gone) == 1)
                          : ReleaseStockNotes(transaction, id, docType, true);
    return done && transaction.Commit();
}

AnnulmentResult AnnulInvoice(CBrinvastelDoc& doc, qint64 number, int docType, qint64 boundNote,
                             NoteAfterAnnulment note) {
    const QByteArray id = DocIdSql(number);
    TransactionGuard transaction(doc.GetDB(1));
    // The header first, counted: a document annulled meanwhile elsewhere is refused as a change of
    // an annulled document, one deleted meanwhile as gone; only a header not yet annulled counts.
    // The lines carry no kind: the kind's own are marked, and those the kinds cannot tell apart
    // once every document of the number is annulled.
    if (!RunCountedStatement(transaction, doc.GetDB(1), RequiredDocumentState::NotAnnulled(number, docType)))
        return transaction.Failure().ok() ? AnnulmentResult::Annulled : AnnulmentResult::AnnulFailed;
    bool gone = false;
    if (!ChangeDocHeader(transaction, doc.GetDB(1), RewrittenRecord::Kind::Sale,
                         SqlGateway::Format("UPDATE invoices_main set canceled = '1' WHERE doc_id = '%s' AND "
                                            "doc_type = '%d' AND canceled <> '1';",
                                            id.constData(), docType),
                         &gone))
        return gone ? AnnulmentResult::Gone : AnnulmentResult::AnnulFailed;
    bool refused = false;
    const std::optional<QByteArray> ownLines = InvoiceFamilyLines::KindCondition(
        doc.GetDB(1), id, docType, InvoiceFamilyLines::Purpose::Change, &refused);
    if (!ownLines)
        return refused ? AnnulmentResult::Refused : AnnulmentResult::AnnulFailed;
    if (!transaction.Exec(SqlGateway::Format(
            "UPDATE invoices_items SET canceled = '1' WHERE doc_id = '%s' AND ((1%s) OR NOT EXISTS (SELECT 1 "
            "FROM invoices_main WHERE doc_id = '%s' AND canceled = '0'));",
            id.constData(), ownLines->constData(), id.constData())))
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

bool DeleteStockCount(CBrinvastelDoc& doc, qint64 number, bool* gone) {
    const QByteArray id = DocIdSql(number);
    // Everything is read inside the transaction, so the count read is the count deleted; one
    // deleted meanwhile elsewhere is refused by its header's deletion.
    TransactionGuard transaction(doc.GetDB(1));
    SqlTable head;
    if (!transaction.Query(
            SqlGateway::Format("SELECT store_id FROM revisions WHERE doc_id = '%s';", id.constData()),
            &head) ||
        !ChangeDocHeader(transaction, doc.GetDB(1), RewrittenRecord::Kind::StockCount,
                         DeleteDocRowsSql("revisions", id), gone))
        return false;
    const int storeId = head.toInt(1, 0);

    SqlTable lines;
    if (!transaction.Query(SqlGateway::Format("SELECT item_code, projected_quantity, actual_quantity FROM "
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
    for (const QString& statement : stock) {
        if (!transaction.Exec(ToAnsi(statement)))
            return false;
    }
    return DeleteDocRows(transaction, {"revisions_cmp"}, id) && transaction.Commit();
}

} // namespace DocumentRemoval
