/*
 * Checks whether an invoice-family document or a stock note may be a warranty card's base, and
 * reads its lines as card lines. CheckBase refuses credit notes and their returned-goods stock
 * notes. When an invoice's kind is not known, CheckBase settles it by querying the lowest doc_type
 * stored under the number, and the *docType it settles can then be passed on to LoadLines.
 * LoadLines narrows invoice-family lines to that kind. For each line it also selects whether the
 * code names a stored item, that item's name and its row, which the card's storage later checks.
 * CreditNoteRefusal supplies the operator's message for a refused choice.
 */
#include "app/stockops/WarrantyCardBase.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/InvoiceFamilyLines.h"
#include "app/data/RequiredItem.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/stockops/WarrantyCardStorage.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

namespace {

// The doc_type value of a credit note, in the header's numbering of 0 invoice, 1 debit note, 2
// credit note.
constexpr int CreditNoteDocType = 2;

} // namespace

WarrantyCardBase::BaseCheck WarrantyCardBase::CheckBase(CBrinvastelDoc& doc, WarrantyBase kind, qint64 number,
                                                        int* docType) {
    // Every kind other than StockNote, None included, is looked up among the invoices.
    const bool invoice = kind != WarrantyBase::StockNote;
    // A kind already known from the chosen row decides without a query: 2 is refused, and any
    // other kind of 0 or above is usable as it is.
    if (invoice && *docType == CreditNoteDocType)
        return BaseCheck::CreditNote;
    if (invoice && *docType >= 0)
        return BaseCheck::Usable;
    // Stock notes of returned goods carry the credit note's kind too.
    SqlTable kinds;
    // Sorted ascending, so the first row holds the number's lowest kind. A number shared by an
    // invoice (0) and a credit note (2) resolves to 0, while a number held only by a credit note
    // yields 2 and is refused. For stock notes the same test catches returned-goods notes.
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format("SELECT doc_type FROM %s WHERE doc_id = '%s' ORDER BY doc_type ASC;",
                               invoice ? "invoices_main" : "stokovi_main",
                               QByteArray::number(number).constData()),
            &kinds))
        return BaseCheck::Failed;
    // No document of the number: nothing to refuse; the lines come out empty.
    if (kinds.rows() < 1)
        return BaseCheck::Usable;
    // Rows count from 1; this reads column 0 of the first row.
    const int first = kinds.toInt(1, 0);
    if (first == CreditNoteDocType)
        return BaseCheck::CreditNote;
    // Only an invoice's kind is written back; for a stock note *docType stays as it was passed.
    if (invoice)
        *docType = first;
    return BaseCheck::Usable;
}

// Any kind but StockNote gets the credit note's text.
QString WarrantyCardBase::CreditNoteRefusal(WarrantyBase kind) {
    if (kind == WarrantyBase::StockNote)
        return u"Стоковата разписка за върнати стоки (към кредитно известие) не може да бъде основа за "
               u"гаранционна карта: с нея стоките се връщат, а не се продават.\n\nИзберете стокова разписка "
               u"за продажба."_s;
    return u"Кредитното известие не може да бъде основа за гаранционна карта: с него стоките се връщат, а "
           u"не се продават.\n\nИзберете фактура или дебитно известие."_s;
}

bool WarrantyCardBase::LoadLines(CBrinvastelDoc& doc, WarrantyBase kind, qint64 number,
                                 QList<WarrantyCardLine>* lines, int docType) {
    const QByteArray id = QByteArray::number(number);
    // An invoice, a debit note and a credit note may share a number: the chosen kind's lines.
    QByteArray kindLines;
    // For invoice-family documents, the condition is appended after the doc_id test and keeps only
    // docType's kind. No value means the failure was already reported, so *lines is left
    // untouched.
    if (kind != WarrantyBase::StockNote) {
        const std::optional<QByteArray> condition =
            InvoiceFamilyLines::KindCondition(doc.GetDB(1), id, docType);
        if (!condition)
            return false;
        kindLines = *condition;
    }
    SqlTable table;
    // Columns 4 to 6 come from SQL fragments built on item_code: whether the code names a stored
    // item, that item's name, and its row. Ordering by seq_id keeps the base document's line
    // order.
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format("SELECT item_code, item_name, item_units, quantity, %s, %s, %s FROM %s WHERE "
                               "doc_id = '%s'%s ORDER BY seq_id ASC;",
                               WarrantyCardStorage::NamesItemSql("item_code").constData(),
                               WarrantyCardStorage::ItemNameSql("item_code").constData(),
                               RequiredItem::RowOfCodeSql("item_code").constData(),
                               kind == WarrantyBase::StockNote ? "stokovi_items" : "invoices_items",
                               id.constData(), kindLines.constData()),
            &table))
        return false;
    // Filled locally and assigned only after the query has succeeded. Each line keeps its
    // defaults: it follows the card's term, with no serial number and no note.
    QList<WarrantyCardLine> loaded;
    for (int row = 1; row <= table.rows(); ++row) {
        WarrantyCardLine line;
        line.code = table.text(row, 0);
        line.name = table.text(row, 1);
        line.units = table.text(row, 2);
        // Rounded to 5 decimals, the same precision the split and merge tests use.
        line.quantity = RoundNumber(table.toDouble(row, 3), 5);
        line.ofItem = table.toInt(row, 4) != 0;
        line.itemName = table.text(row, 5);
        line.itemRow = table.toInt64(row, 6);
        loaded.append(line);
    }
    *lines = loaded;
    return true;
}
