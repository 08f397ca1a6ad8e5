#include "app/data/StockNoteKindRepair.h"

#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/StockNoteBinding.h"
#include "app/data/TransactionGuard.h"

namespace {

constexpr int InvoiceKind = 0;
constexpr int DebitNoteKind = 1;

// A line of the note with the code and quantity of the invoice's line `l`, and the other way.
const char* const kLineOfNote =
    "SELECT 1 FROM stokovi_items AS s WHERE s.doc_id = n.doc_id AND s.item_code = l.item_code AND "
    "ROUND(s.quantity, 3) = ROUND(l.quantity, 3)";
const char* const kLineOfInvoice =
    "SELECT 1 FROM invoices_items AS l WHERE l.doc_id = n.invoice_id AND l.item_code = s.item_code AND "
    "ROUND(l.quantity, 3) = ROUND(s.quantity, 3)";

} // namespace

namespace StockNoteKindRepair {

QByteArray StrayedNotesSql() {
    return SqlGateway::Format(
        "SELECT n.doc_id, n.invoice_id FROM stokovi_main AS n WHERE n.invoiced = '1' AND n.doc_type = %d AND "
        "n.invoice_id <> 0 "
        // no document of the note's kind under the number, and the one document there an invoice of
        // the note's partner
        "AND NOT EXISTS (SELECT 1 FROM invoices_main AS d WHERE d.doc_id = n.invoice_id AND d.doc_type = "
        "n.doc_type) "
        "AND (SELECT COUNT(*) FROM invoices_main AS d WHERE d.doc_id = n.invoice_id) = 1 "
        "AND EXISTS (SELECT 1 FROM invoices_main AS d WHERE d.doc_id = n.invoice_id AND d.doc_type = %d AND "
        "d.partner_id = n.partner_id) "
        // the invoice holds no other note
        "AND (SELECT COUNT(*) FROM stokovi_main AS o WHERE o.invoice_id = n.invoice_id AND o.invoiced = '1') "
        "= 1 "
        // the note's lines, every one bound to the number, are the invoice's lines
        "AND EXISTS (SELECT 1 FROM stokovi_items AS s WHERE s.doc_id = n.doc_id) "
        "AND NOT EXISTS (SELECT 1 FROM stokovi_items AS s WHERE s.doc_id = n.doc_id AND NOT (s.invoiced = "
        "'1' "
        "AND s.invoice_id = n.invoice_id)) "
        "AND (SELECT COUNT(*) FROM stokovi_items AS s WHERE s.doc_id = n.doc_id) = (SELECT COUNT(*) FROM "
        "invoices_items AS l WHERE l.doc_id = n.invoice_id) "
        "AND NOT EXISTS (SELECT 1 FROM invoices_items AS l WHERE l.doc_id = n.invoice_id AND NOT EXISTS "
        "(%s)) "
        "AND NOT EXISTS (SELECT 1 FROM stokovi_items AS s WHERE s.doc_id = n.doc_id AND NOT EXISTS (%s)) "
        "ORDER BY n.doc_id;",
        DebitNoteKind, InvoiceKind, kLineOfNote, kLineOfInvoice);
}

bool RebindToHoldingInvoices(sqlite* db) {
    SqlTable notes;
    if (!SqlGateway::Query(db, StrayedNotesSql(), &notes))
        return false;
    if (notes.rows() == 0)
        return true;
    TransactionGuard transaction(db);
    for (int row = 1; row <= notes.rows(); ++row) {
        const QByteArray note = notes.raw(row, 0);
        const QByteArray number = notes.raw(row, 1);
        // Bound as the invoice binds a note it is made for; the lines carry no kind.
        if (!transaction.Exec(SqlGateway::Format(
                "UPDATE stokovi_main SET %s WHERE doc_id = '%s' AND invoiced = '1' AND invoice_id = '%s' AND "
                "doc_type = %d;",
                StockNoteBinding::BindAssignments(number, InvoiceKind).constData(), note.constData(),
                number.constData(), DebitNoteKind)))
            return false;
    }
    return transaction.Commit();
}

} // namespace StockNoteKindRepair
