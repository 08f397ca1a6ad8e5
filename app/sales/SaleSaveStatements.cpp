/*
 * Builds the SQL statements that store a new sale document, together with the checks that must
 * still hold when those statements run. BuildNew validates the values, moves each item line to its
 * item's current code, and hands a copy of the input to NewDocumentBuilder, which takes one path
 * per document kind: a stock note, an invoice or debit or credit note with a companion stock note,
 * a pro forma invoice, or an invoice for an existing stock note. Each path appends header rows,
 * partner and firm copies, and line rows to one result; per-line figures are signed and rounded in
 * Figures, and stock moves come from a caller-supplied callback. A failed item lookup, a failed
 * cost read or a failed stock move empties the result, while Finish adds existence checks, the
 * common tail and the values to remember. ForTransaction then turns the checks and statements into
 * one ordered list for the transaction.
 */
#include "app/sales/SaleSaveStatements.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSql.h"
#include "app/data/InvoiceFamilyCopies.h"
#include "app/data/ItemCopy.h"
#include "app/data/OptionKeys.h"
#include "app/data/RequiredDocumentState.h"
#include "app/data/RequiredItem.h"
#include "app/data/RequiredRecord.h"
#include "app/data/RequiredStore.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/StockNoteBinding.h"
#include "app/data/StorableValues.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleDocNote.h"
#include "app/sales/SaleLineAmounts.h"
#include "app/sales/SaleNumbering.h"
#include "app/sales/SaleStockStatements.h"
#include "app/sales/SaleTransaction.h"
#include "helperfunc/Dates.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QHash>
#include <QStringList>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Dates enter the statements as the text GetDateAsSQLString gives, held as Latin-1 bytes so they
// can fill the %s fields of Format unquoted.
QByteArray SaveDay(const QDateTime& date) {
    return GetDateAsSQLString(date).toLatin1();
}

// Every text field of the statements passes through here, so the database receives the ANSI bytes
// ToAnsi gives rather than UTF-16.
QByteArray SaveText(const QString& text) {
    return ToAnsi(text);
}

// What a line's code names: 1 a service, 0 another item, -1 no item (a free-text line); nullopt
// after a reported failure, which is no answer and stops the save.
std::optional<int> ReadItemKind(CBrinvastelDoc& doc, const QString& code) {
    SqlTable kind;
    // The code is converted to ANSI and passed through %q like every stored text; a failed query
    // yields nullopt, which callers keep apart from -1.
    if (!SqlGateway::Query(doc.GetDB(1),
                           SqlGateway::Format("SELECT is_service FROM stocks WHERE code = '%q' LIMIT 1;",
                                              ToAnsi(code).constData()),
                           &kind))
        return std::nullopt;
    // No row means the code names no stored item, so the line is free text.
    if (kind.rows() < 1)
        return -1;
    // Only an is_service value of exactly 1 counts as a service; any other stored value makes the
    // item an ordinary stock item.
    return kind.toInt(1, 0) == 1 ? 1 : 0;
}

// Where a line's row goes: the number of its document and, for stock-note rows, the invoice link.
struct SaveLineTarget {
    // The SQL text of the number of the document the row belongs to.
    QByteArray docId;
    // Together with invoiceId, this fills the stock-note row's invoice link: 0 and "0" for a note
    // bound to no invoice, 1 and the invoice number for a companion note.
    int invoiced = 0;
    QByteArray invoiceId = "0";
};

// The stored figures of a line, signed for a credit note.
struct SaveLineFigures {
    double quantity = 0.0;
    double price = 0.0;
    double discount = 0.0;
    double discountSum = 0.0;
    double endPrice = 0.0;
    double costPrice = 0.0;
};

// Collects the statements of one new document. The input and the stock callback are held by
// reference and must outlive Build. The result and the item lists only grow, so a second Build on
// the same instance would append to the first one's output.
class NewDocumentBuilder {
public:
    NewDocumentBuilder(CBrinvastelDoc& doc, const SaleSaveInput& input,
                       const SaleStockStatementBuilder& stock)
        : m_doc(doc), m_in(input), m_stock(stock), m_docId(DocIdSql(input.docId)),
          m_date(SaveDay(input.docDate)) {
        // A credit note stores every line figure negated; Figures applies this sign after rounding
        // and after any cost lookup.
        m_sign = input.docType == SaleKind::CreditNote ? -1.0 : 1.0;
    }

    SaleSaveStatementList Build() {
        // Any kind not listed yields an empty list, the same answer a failure gives.
        switch (m_in.docType) {
        case SaleKind::StockNote:
            return StockNote();
        case SaleKind::Invoice:
        case SaleKind::DebitNote:
        case SaleKind::CreditNote:
            return InvoiceWithStockNote();
        case SaleKind::Proforma:
            return Proforma();
        case SaleKind::InvoiceForStockNote:
            return InvoiceForStockNote();
        default:
            return {};
        }
    }

private:
    // A standalone note is bound to no invoice (invoiced 0, link "0", doc type 0), and its stock
    // moves are filed under its own number. The first failing move returns an empty list, so the
    // statements already appended are dropped with the builder.
    SaleSaveStatementList StockNote() {
        AddStockNoteHeader(m_docId, 0, "0", 0, m_in.sums);
        AddPartnerCopy("stokovi_partners", m_docId);
        AddFirmCopy("stokovi_firmdata", m_docId);
        for (const CDBStockSellEntry& line : m_in.lines) {
            const SaveLineFigures figures = Figures(line);
            AddStockNoteLine(line, figures, {m_docId, 0, "0"});
            if (!AddStockMove(line, figures, m_in.docId))
                return {};
        }
        return Finish();
    }

    // Kinds 2, 10 and 11: the invoice with its companion stock note under the next free number.
    SaleSaveStatementList InvoiceWithStockNote() {
        if (m_in.canceled) {
            RequiredDocumentState::RefuseAnnulled();
            return {};
        }
        // Only a plain invoice is checked against the active store's number range; debit and
        // credit notes are not.
        if (m_in.docType == SaleKind::Invoice && !InInvoiceRange())
            return {};
        bool ok = true;
        // The companion note takes the next free stock-note number. The stock moves below are
        // filed under that number, not under the invoice's.
        m_result.stockNoteId = SaleNumbering::NextNumberOfKind(m_doc, SaleKind::StockNote, &ok);
        if (!ok)
            return {};
        const QByteArray noteId = DocIdSql(m_result.stockNoteId);
        // The invoice family's main kind is stored both as the note's doc type and as the
        // corrected invoice's kind in a debit or credit note header.
        const int invoiceKind = SaleKindOf(m_in.docType).mainDocType;
        SaleDocumentSums sums = m_in.sums;
        // A credit note's header sums are negated to match its negated lines; for example, a total
        // of 120.00 is stored as -120.00 in both headers.
        if (m_in.docType == SaleKind::CreditNote)
            sums = {-sums.sum, -sums.discount, -sums.taxBase, -sums.vat, -sums.total};

        // The companion note is bound from the start: invoiced 1, linked to this document's
        // number.
        AddStockNoteHeader(noteId, 1, m_docId, invoiceKind, sums);
        if (m_in.docType == SaleKind::Invoice)
            AddInvoiceHeader(0, "0", m_date, sums);
        else
            AddCorrectedInvoice(invoiceKind, sums);
        AddPartnerCopy("stokovi_partners", noteId);
        AddPartnerCopy("invoices_partners", m_docId);
        AddFirmCopy("stokovi_firmdata", noteId);
        AddFirmCopy("invoices_firmdata", m_docId);
        // Each line is stored twice with the same figures, once under the note and once under the
        // invoice, and then moves stock once.
        for (const CDBStockSellEntry& line : m_in.lines) {
            const SaveLineFigures figures = Figures(line);
            AddStockNoteLine(line, figures, {noteId, 1, m_docId});
            AddInvoiceLine(line, figures);
            if (!AddStockMove(line, figures, m_result.stockNoteId))
                return {};
        }
        return Finish();
    }

    SaleSaveStatementList Proforma() {
        // The pro forma invoice gets its own tables and no stock note. Its lines never reach
        // AddStockMove, and Figures skips the cost lookup for this kind, so no item kind is read
        // for them.
        Append(SqlGateway::Format(
            "INSERT INTO proforms_main VALUES('%s', '%s', '%q', '%q', '%q', '%q', '%d', '%q', '%q', '%q', "
            "'%s', "
            "'%s', '%d', '%.2f', '%q', '%d', '%d', '%.2f', '%.2f', '%.2f', '%.2f', '%.2f', '%s', '%q', '%q', "
            "'%q');",
            m_docId.constData(), m_date.constData(), SaveText(m_in.givenBy).constData(),
            SaveText(m_in.receivedBy).constData(), SaveText(m_in.compiledBy).constData(),
            SaveText(m_in.transportedBy).constData(), m_in.partner.partner_id,
            SaveText(m_in.osnovanie).constData(), SaveText(m_in.place).constData(),
            SaveText(m_in.object).constData(), SaveDay(m_in.recvDate).constData(),
            SaveDay(m_in.payDate).constData(), m_in.payBy, m_in.discountPercent,
            SaveText(m_in.amountInWords).constData(), 0, 0, m_in.sums.sum, m_in.sums.discount,
            m_in.sums.taxBase, m_in.sums.vat, m_in.sums.total, SaveDay(m_in.taxEventDate).constData(),
            SaveText(m_in.vatReason).constData(), SaveText(m_in.newVehicle).constData(),
            SaveText(m_in.notes).constData()));
        AddPartnerCopy("proforms_partners", m_docId);
        AddFirmCopy("proforms_firmdata", m_docId);
        for (const CDBStockSellEntry& line : m_in.lines) {
            const SaveLineFigures f = Figures(line);
            Append(SqlGateway::Format(
                "INSERT INTO proforms_items VALUES('%s', '%s', '%d', '%d', '%q', '%q', %s, "
                "%s, '%.5f', '%.5f', '%.2f', '%.5f', '%.5f', '%q');",
                m_docId.constData(), m_date.constData(), line.seq_id, line.sel_price,
                SaveText(line.item_code).constData(), SaveText(line.item_name).constData(),
                Group(line).constData(), Units(line).constData(), f.quantity, f.price, f.discount,
                f.discountSum, f.endPrice, SaveText(line.item_description).constData()));
        }
        return Finish();
    }

    // Kind 7: the invoice alone (its stock note already moved the stock), then the stock note is
    // linked to it. The stock note must still be free: its link changes exactly one header row.
    SaleSaveStatementList InvoiceForStockNote() {
        if (!InInvoiceRange())
            return {};
        // The invoice is stored unbound (kind 0, no corrected invoice); the link goes the other
        // way, from the stock note to it, in the updates below.
        AddInvoiceHeader(0, "0", m_date, m_in.sums);
        AddPartnerCopy("invoices_partners", m_docId);
        AddFirmCopy("invoices_firmdata", m_docId);
        for (const CDBStockSellEntry& line : m_in.lines)
            AddInvoiceLine(line, Figures(line));
        const QByteArray noteId = DocIdSql(m_in.toInvoiceId);
        // The index recorded is the current statement count, which is the position the UPDATE
        // appended next will take, so this must come right before that Append. ForTransaction
        // later attaches the expected count of 1 and this message to that statement.
        m_result.checkedChanges.append({int(m_result.statements.size()), 1,
                                        u"Стоковата разписка %1 вече е фактурирана или не съществува."_s.arg(
                                            GetDocIDAsString(m_in.toInvoiceId, 0))});
        // The note takes the invoice's kind, whatever document it was bound to before (a debit note
        // deleted or annulled keeping its note). Returned goods are never invoiced.
        Append(SqlGateway::Format(
            "UPDATE stokovi_main SET %s WHERE (doc_id = '%s' AND invoiced = '0' AND doc_type <> '%d');",
            StockNoteBinding::BindAssignments(m_docId, SaleKindOf(SaleKind::Invoice).mainDocType).constData(),
            noteId.constData(), SaleKindOf(SaleKind::ReturnedGoods).mainDocType));
        // Only the note's lines not yet invoiced are marked, mirroring the header's condition.
        Append(SqlGateway::Format(
            "UPDATE stokovi_items SET invoiced = '1', invoice_id = '%s' WHERE (doc_id = '%s' "
            "AND invoiced = '0');",
            m_docId.constData(), noteId.constData()));
        // No change count is expected here, so a note with no cash register row based on it
        // passes.
        Append(SqlGateway::Format(
            "UPDATE cash_register SET invoice_id = '%s' WHERE (based_on_doc_id = '%s' AND op_type = '0');",
            m_docId.constData(), noteId.constData()));
        return Finish();
    }

    // A debit or credit note's header, naming the invoice it corrects. An invoice chosen from the list
    // of invoices not annulled must still be stored (not deleted meanwhile) and not annulled when the
    // statements run; a credit note corrects no credit note. A credit note's invoice typed by hand may
    // be one this database never held (issued before it, or elsewhere), so it is not looked up.
    void AddCorrectedInvoice(int invoiceKind, const SaleDocumentSums& sums) {
        // For a debit or credit note, m_in.toInvoiceId is the invoice being corrected, not a stock
        // note.
        const QByteArray corrected = DocIdSql(m_in.toInvoiceId);
        const QString shownNumber = GetDocIDAsString(m_in.toInvoiceId, 0);
        if (!m_in.toInvoiceTypedByHand) {
            // The lookup excludes credit notes by kind, so a credit note's number chosen from the
            // list does not pass as the invoice to correct.
            m_result.checks.append(CountedStatement::Finds(
                1,
                FromAnsi(SqlGateway::Format(
                    "SELECT doc_id FROM invoices_main WHERE doc_id = '%s' AND doc_type <> '%d' LIMIT 1;",
                    corrected.constData(), SaleKindOf(SaleKind::CreditNote).mainDocType)),
                u"Фактурата %1, която документът коригира, вече не съществува в базата данни (изтрита е "
                u"междувременно).\n\nОперацията не е извършена."_s.arg(shownNumber)));
            // The check refuses the save if it finds the corrected invoice marked canceled when
            // the statements run.
            m_result.checks.append(RequiredDocumentState::Refuses(
                SqlGateway::Format(
                    "SELECT doc_id FROM invoices_main WHERE doc_id = '%s' AND %s AND canceled = '1' LIMIT 1;",
                    corrected.constData(), InvoiceFamilyCopies::KindOfNumberSql(corrected, -1).constData()),
                u"Фактурата %1, която документът коригира, е анулирана междувременно.\n\nОперацията не е "
                u"извършена."_s.arg(shownNumber),
                RequiredDocumentState::ForbiddenCaption()));
        }
        // The header stores the corrected invoice's number and its date as the link, with the kind
        // passed in.
        AddInvoiceHeader(invoiceKind, corrected, SaveDay(m_in.toInvoiceDate), sums);
    }

    bool InInvoiceRange() {
        // On a number outside the range, CheckInvoiceNumberRange has already told the user, so
        // callers just stop.
        return SaleSaveStatements::CheckInvoiceNumberRange(m_doc, m_in.docType, m_in.docId);
    }

    void AddStockNoteHeader(const QByteArray& id, int invoiced, const QByteArray& invoiceId, int docType,
                            const SaleDocumentSums& sums) {
        // The INSERT names no columns, so the argument order must follow stokovi_main's column
        // order. Texts go through %q, while numbers, ids and dates already in SQL form go through
        // %s.
        Append(SqlGateway::Format(
            "INSERT INTO stokovi_main VALUES('%s', '%s', '%q', '%q', '%q', '%q', '%d', '%q', '%q', '%q', "
            "'%s', "
            "'%s', '%d', '%.2f', '%q', '%d', '%s', '%.2f', '%.2f', '%.2f', '%.2f', '%.2f', '%s', '%q', '%q', "
            "'%d', "
            "'%d', '%q');",
            id.constData(), m_date.constData(), SaveText(m_in.givenBy).constData(),
            SaveText(m_in.receivedBy).constData(), SaveText(m_in.compiledBy).constData(),
            SaveText(m_in.transportedBy).constData(), m_in.partner.partner_id,
            SaveText(m_in.osnovanie).constData(), SaveText(m_in.place).constData(),
            SaveText(m_in.object).constData(), SaveDay(m_in.recvDate).constData(),
            SaveDay(m_in.payDate).constData(), m_in.payBy, m_in.discountPercent,
            SaveText(m_in.amountInWords).constData(), invoiced, invoiceId.constData(), sums.sum,
            sums.discount, sums.taxBase, sums.vat, sums.total, SaveDay(m_in.taxEventDate).constData(),
            SaveText(m_in.vatReason).constData(), SaveText(m_in.newVehicle).constData(), docType,
            m_in.storeId, SaveText(m_in.notes).constData()));
    }

    void AddInvoiceHeader(int docType, const QByteArray& toInvoice, const QByteArray& toInvoiceDay,
                          const SaleDocumentSums& sums) {
        // As with the stock note header, the values follow invoices_main's column order. The
        // corrected invoice's number and date are passed in, while the kind is stored from the
        // argument.
        Append(SqlGateway::Format(
            "INSERT INTO invoices_main VALUES('%s', '%s', '%q', '%q', '%q', '%q', '%d', '%q', '%q', '%q', "
            "'%s', "
            "'%s', '%d', '%.2f', '%q', '%.2f', '%.2f', '%.2f', '%.2f', '%.2f', '%s', '%q', '%q', '%d', '%s', "
            "'%s', "
            "'0', '%d', '%q');",
            m_docId.constData(), m_date.constData(), SaveText(m_in.givenBy).constData(),
            SaveText(m_in.receivedBy).constData(), SaveText(m_in.compiledBy).constData(),
            SaveText(m_in.transportedBy).constData(), m_in.partner.partner_id,
            SaveText(m_in.osnovanie).constData(), SaveText(m_in.place).constData(),
            SaveText(m_in.object).constData(), SaveDay(m_in.recvDate).constData(),
            SaveDay(m_in.payDate).constData(), m_in.payBy, m_in.discountPercent,
            SaveText(m_in.amountInWords).constData(), sums.sum, sums.discount, sums.taxBase, sums.vat,
            sums.total, SaveDay(m_in.taxEventDate).constData(), SaveText(m_in.vatReason).constData(),
            SaveText(m_in.newVehicle).constData(), docType, toInvoice.constData(), toInvoiceDay.constData(),
            m_in.storeId, SaveText(m_in.notes).constData()));
    }

    // The partner's data are copied per document under its number and date, so the stored document
    // keeps them as they were at saving.
    void AddPartnerCopy(const char* table, const QByteArray& id) {
        const st_partner& p = m_in.partner;
        Append(SqlGateway::Format(
            "INSERT INTO %s VALUES('%s', '%s', '%q', '%q', '%q', '%q', '%q', '%q');", table, id.constData(),
            m_date.constData(), SaveText(p.partner_name).constData(), SaveText(p.partner_city).constData(),
            SaveText(p.partner_address).constData(), SaveText(p.partner_mol).constData(),
            SaveText(p.partner_tax_id).constData(), SaveText(p.partner_bulstat).constData()));
    }

    // Besides the firm's address data, the copy keeps its VAT registration, VAT rate and the bank
    // account chosen for the document.
    void AddFirmCopy(const char* table, const QByteArray& id) {
        const st_firm_data& f = m_in.firm;
        Append(SqlGateway::Format(
            "INSERT INTO %s VALUES('%s', '%s', '%q', '%q', '%q', '%q', '%q', '%q', '%d', '%.2f', '%d');",
            table, id.constData(), m_date.constData(), SaveText(f.firm_name).constData(),
            SaveText(f.city).constData(), SaveText(f.address).constData(), SaveText(f.mol).constData(),
            SaveText(f.tax_id).constData(), SaveText(f.bulstat).constData(), f.vat_registered, f.vat_value,
            m_in.bankAccountId));
    }

    void AddStockNoteLine(const CDBStockSellEntry& line, const SaveLineFigures& f,
                          const SaveLineTarget& target) {
        // Unlike the invoice line, the stock note line stores the invoice link from target and is
        // written under target.docId, which may be the companion note's number.
        Append(SqlGateway::Format("INSERT INTO stokovi_items VALUES('%s', '%s', '%d', '%d', '%q', '%q', "
                                  "%s, %s, '%.5f', '%.5f', "
                                  "'%.2f', '%.5f', '%.5f', '%q', '%d', '%s', '%.5f', '%d', '%q');",
                                  target.docId.constData(), m_date.constData(), line.seq_id, line.sel_price,
                                  SaveText(line.item_code).constData(), SaveText(line.item_name).constData(),
                                  Group(line).constData(), Units(line).constData(), f.quantity, f.price,
                                  f.discount, f.discountSum, f.endPrice, SaveText(line.vis_code).constData(),
                                  target.invoiced, target.invoiceId.constData(), f.costPrice, m_in.storeId,
                                  SaveText(line.item_description).constData()));
    }

    void AddInvoiceLine(const CDBStockSellEntry& line, const SaveLineFigures& f) {
        Append(SqlGateway::Format("INSERT INTO invoices_items VALUES('%s', '%s', '%d', '%d', '%q', '%q', "
                                  "%s, %s, '%.5f', '%.5f', "
                                  "'%.2f', '%.5f', '%.5f', '%q', '%.5f', '0', '%d', '%q');",
                                  m_docId.constData(), m_date.constData(), line.seq_id, line.sel_price,
                                  SaveText(line.item_code).constData(), SaveText(line.item_name).constData(),
                                  Group(line).constData(), Units(line).constData(), f.quantity, f.price,
                                  f.discount, f.discountSum, f.endPrice, SaveText(line.vis_code).constData(),
                                  f.costPrice, m_in.storeId, SaveText(line.item_description).constData()));
    }

    // A line of an item keeps the item's group and unit as they stand when it is stored (its name is
    // the line's own: the operator may change it for the sale); a line typed as free text keeps
    // what was typed. A line taken from an item (its group not 0) is stored only while the item
    // still exists.
    QByteArray Group(const CDBStockSellEntry& line) {
        // Group and Units both note the item, so each stored row lists an item line's code twice;
        // the lists passed to the checks may hold duplicates.
        NoteCopiedItem(line);
        return ItemCopy::OfOr(line.item_code, ItemCopy::Field::Group, line.item_group);
    }

    QByteArray Units(const CDBStockSellEntry& line) {
        NoteCopiedItem(line);
        return ItemCopy::OfOr(line.item_code, ItemCopy::Field::Units, line.item_units);
    }

    void NoteCopiedItem(const CDBStockSellEntry& line) {
        if (line.item_group != 0) {
            m_copiedItems.append(line.item_code);
            NoteBegunWith(line);
        }
    }

    // A line that knows the item it was begun with is stored only while its code names that item.
    void NoteBegunWith(const CDBStockSellEntry& line) {
        // A line with neither a begun name nor a positive begun row is checked only for its item's
        // existence, not for being the same item.
        if (!line.begun_name.isEmpty() || line.begun_row > 0)
            m_begunWith.append({line.item_code, line.begun_name, line.begun_row});
    }

    // A free-text line is one whose code names no stored item: it moves no stock and has no cost to
    // find. An item without a group (as the CSV import stores them) is an item like any other.
    // False also after a reported failure of the lookup, which stops the save.
    bool IsItemLine(const CDBStockSellEntry& line) {
        // Each code is read at most once per build. A -1 answer is cached too, but a failed read
        // is not, so a later line with the same code reads it again.
        auto known = m_itemKinds.constFind(line.item_code);
        if (known == m_itemKinds.constEnd()) {
            const std::optional<int> kind = ReadItemKind(m_doc, line.item_code);
            if (!kind) {
                m_lookupFailed = true;
                return false;
            }
            known = m_itemKinds.insert(line.item_code, *kind);
        }
        // Kinds 0 and 1 are item lines, and -1 is free text.
        return known.value() >= 0;
    }

    SaveLineFigures Figures(const CDBStockSellEntry& line) {
        const int pp = m_in.pricePrecision;
        // The copy carries the document's price precision, so GetLineTotal gives the total rounded
        // as it is stored.
        CDBStockSellEntry rounded = line;
        rounded.precision = pp;
        SaveLineFigures f;
        f.quantity = line.quantity;
        f.price = line.price;
        // Without a document discount, the line keeps its own discount, rounded to 2 places, and
        // its discount sum and total rounded to the price precision. With a document discount, the
        // line's discount fields stay 0 and the end price is the amount before discount.
        if (m_in.discountPercent == 0.0) {
            f.discount = SaleLineAmounts::SignedRound(line.discount, 2);
            f.discountSum = SaleLineAmounts::SignedRound(line.discount_sum, pp);
            f.endPrice = SaleLineAmounts::SignedRound(rounded.GetLineTotal(), pp);
        } else {
            f.endPrice = SaleLineAmounts::SignedRound(line.GetAmountBeforeDiscount(), pp);
        }
        f.costPrice = line.cost_price;
        // A line without a cost takes the item's cost now; a cost that could not be worked out
        // (reported) stops the save rather than storing 0.
        bool costRead = true;
        // The cost lookup runs only for a line with no cost, outside a pro forma invoice, whose
        // code names an item. A failed kind lookup inside IsItemLine sets m_lookupFailed, which
        // Finish honours.
        if (f.costPrice == 0.0 && m_in.docType != SaleKind::Proforma && IsItemLine(line))
            f.costPrice = m_doc.ComputeRecipeCostPrice(line.item_code, 1, m_in.costPrecision, 0, &costRead);
        // The failure is sticky and is acted on only in Finish, so the remaining lines are still
        // processed first.
        m_costFailed = m_costFailed || !costRead;
        // The sign comes last, so on a credit note a line of 2 pieces at an end price of 10.00 is
        // stored as -2 and -10.00, and a cost looked up here is negated too.
        f.quantity *= m_sign;
        f.price *= m_sign;
        f.discount *= m_sign;
        f.discountSum *= m_sign;
        f.endPrice *= m_sign;
        f.costPrice *= m_sign;
        return f;
    }

    bool AddStockMove(const CDBStockSellEntry& line, const SaveLineFigures& f, qint64 materialsDocId) {
        // An empty callback means no stock is moved for any line.
        if (!m_stock)
            return true;
        if (!IsItemLine(line)) {
            if (m_lookupFailed)
                return false;
            // A line taken from an item carries the item's group; its code naming no item now
            // means the item was deleted meanwhile, and its stock cannot be left unmoved.
            if (line.item_group != 0) {
                ShowMessageBox(RequiredItem::MissingText(line.item_code), mb::Ok | mb::IconError);
                return false;
            }
            return true; // typed as free text: no stock to move
        }
        // The code is recorded before the callback runs, so the item is checked for existence even
        // if the callback adds moved items of its own.
        m_movedItems.append(line.item_code);
        NoteBegunWith(line);
        // The quantity and cost are already signed, so a credit note moves a negative quantity;
        // materialsDocId is the stock note the moves are filed under.
        const SaleStockMove move{line.item_code, f.quantity,   f.costPrice,
                                 materialsDocId, m_in.docDate, m_in.partner.partner_id};
        return m_stock(move, &m_result.statements, &m_movedItems);
    }

    SaleSaveStatementList Finish() {
        // Either failure empties the whole result here, whatever has already been appended.
        if (m_costFailed || m_lookupFailed)
            return {};
        // The store the document is written into, and the items read above, must still be there
        // when the statements run. A pro forma invoice names no store.
        if (m_in.docType != SaleKind::Proforma)
            RequiredStore::AppendStillExist({m_in.storeId}, &m_result.checks);
        RequiredItem::AppendStillExist(m_movedItems + m_copiedItems, &m_result.checks);
        RequiredItem::AppendStillTheOnes(m_begunWith, &m_result.checks);
        SaleSaveStatements::AppendNamedRecordChecks(m_in, &m_result.checks);
        // The tail (VAT reason and personnel names) is appended after all the document's own
        // statements.
        SaleSaveStatements::AppendCommonTail(m_in, &m_result.statements);
        m_result.remembered = SaleSaveStatements::RememberedValues(m_in);
        // This is the only place ok is set, so every early return leaves the default result.
        m_result.ok = true;
        return m_result;
    }

    void Append(const QByteArray& statement) { m_result.statements.append(statement); }

    CBrinvastelDoc& m_doc;
    const SaleSaveInput& m_in;
    const SaleStockStatementBuilder& m_stock;
    const QByteArray m_docId;
    const QByteArray m_date;
    // Set once in the constructor and applied to every line in Figures.
    double m_sign = 1.0;
    bool m_costFailed = false;
    bool m_lookupFailed = false;
    QHash<QString, int> m_itemKinds;      // ReadItemKind's answer by code
    QStringList m_movedItems;             // the items whose stock the lines move
    QStringList m_copiedItems;            // the items whose data the lines keep
    RequiredItem::BegunLines m_begunWith; // each item line's code with the item it was begun with
    // The statements, checks, checked changes and remembered values built so far; Finish returns
    // it by value.
    SaleSaveStatementList m_result;
};

} // namespace

SaleSaveStatementList SaleSaveStatements::BuildNew(CBrinvastelDoc& doc, const SaleSaveInput& input,
                                                   const SaleStockStatementBuilder& stock) {
    // The values are checked before any query runs, so bad input costs no database access.
    if (!CheckValues(input))
        return {};
    // Each item line is stored, checked and moves stock under the code its item's row has now.
    SaleSaveInput followed = input;
    // The codes are rewritten in a copy, which leaves the caller's input untouched; a failure here
    // stops the save before any statement is built.
    if (!RequiredItem::FollowLines(doc.GetDB(1), &followed.lines, &CDBStockSellEntry::item_code,
                                   &CDBStockSellEntry::begun_row))
        return {};
    // The temporary builder refers to followed and stock only during Build, which both outlive.
    return NewDocumentBuilder(doc, followed, stock).Build();
}

bool SaleSaveStatements::CheckValues(const SaleSaveInput& in) {
    StorableValues values;
    values
        .Texts({in.givenBy, in.receivedBy, in.compiledBy, in.transportedBy, in.osnovanie, in.place, in.object,
                in.amountInWords, in.vatReason, in.newVehicle, in.notes})
        .Partner(in.partner)
        .Firm(in.firm)
        .Column(2, {in.discountPercent, in.sums.sum, in.sums.discount, in.sums.taxBase, in.sums.vat,
                    in.sums.total});
    for (const CDBStockSellEntry& line : in.lines) {
        // The line total is checked with the same precision Figures uses to store it, so the value
        // checked is the value written.
        CDBStockSellEntry rounded = line;
        rounded.precision = in.pricePrecision;
        values.Texts({line.item_code, line.item_name, line.item_units, line.vis_code, line.item_description})
            .Column(2, {line.quantity, line.price, line.discount, line.discount_sum, rounded.GetLineTotal()})
            .Column(5, {line.cost_price});
    }
    return values.Check();
}

void SaleSaveStatements::AppendNamedRecordChecks(const SaleSaveInput& input,
                                                 QList<CountedStatement>* checks) {
    // The partner and the bank account named by the document must still exist when the statements
    // run.
    RequiredPartner::AppendStillExist(input.partner.partner_id, checks);
    RequiredBankAccount::AppendStillExist(input.bankAccountId, checks);
}

// Reports an out-of-range number to the user itself and answers false, so callers only stop.
bool SaleSaveStatements::CheckInvoiceNumberRange(CBrinvastelDoc& doc, int kind, qint64 number) {
    if (SaleNumbering::IsInvoiceNumberInStoreRange(doc.GetActiveStore(), kind, number))
        return true;
    ShowMessageBox(u"Номерът на фактурата е извън диапазона, определен за активния търговски обект.\r\n\r\n"
                   u"Коригирайте номера на документа или променете зададения диапазон за този обект."_s,
                   mb::Ok | mb::IconInformation, u"Невалиден номер"_s);
    return false;
}

void SaleSaveStatements::AppendCommonTail(const SaleSaveInput& input, QList<QByteArray>* statements) {
    // An empty VAT reason adds no statement.
    if (!input.vatReason.isEmpty())
        statements->append(SqlGateway::Format("REPLACE INTO vat_reasons(vat_reason) VALUES('%q');",
                                              ToAnsi(input.vatReason).constData()));
    // The personnel helpers collect statement texts into names, which are converted to ANSI and
    // appended in that order.
    QStringList names;
    CBrinvastelDoc::AddPersonnelName(input.compiledBy, &names);
    CBrinvastelDoc::AddPersonnelName(input.givenBy, &names);
    CBrinvastelDoc::AppendTransporterInsert(input.transportedBy, &names);
    for (const QString& statement : names)
        statements->append(ToAnsi(statement));
}

SaleRememberedValues SaleSaveStatements::RememberedValues(const SaleSaveInput& input) {
    SaleRememberedValues values;
    values.vatReason = input.vatReason;
    values.compiledBy = input.compiledBy;
    // The last sell note is remembered only when the option to remember it is on.
    if (IsRememberLastSellNote())
        values.sellNote = input.notes;
    // The basis and customer are carried along, but WriteRememberedValues writes them only for a
    // new document.
    values.newDocument = input.isNew;
    values.osnovanie = input.osnovanie;
    values.customerId = input.partner.partner_id;
    return values;
}

QList<SaleStatement> SaleSaveStatements::ForTransaction(const SaleSaveStatementList& list) {
    // The checks come first, and the document's statements follow them.
    QList<SaleStatement> statements = list.checks;
    const qsizetype first = statements.size();
    statements.reserve(first + list.statements.size());
    for (const QByteArray& sql : list.statements)
        statements.append(SaleStatement::Any(FromAnsi(sql)));
    for (const SaleCheckedChange& check : list.checkedChanges) {
        // A checked change counts from the first statement, not from the start of the list; for
        // example, with 3 checks, statement 5 is element 8.
        SaleStatement& statement = statements[first + check.statement];
        statement.expectedChanges = check.expectedChanges;
        statement.mismatchText = check.failureMessage;
        statement.atLeast = check.atLeast;
    }
    return statements;
}

SaleStockStatementBuilder SaleSaveStatements::StockBuilder(CBrinvastelDoc& doc, SaleStockStatements& stock) {
    // The lambda keeps doc and stock by reference, so both must outlive every use of the builder.
    return [&doc, &stock](const SaleStockMove& move, QList<QByteArray>* statements, QStringList* movedItems) {
        // A failed read is no answer: taking the item for a service would drop its stock move.
        const std::optional<int> kind = ReadItemKind(doc, move.itemCode);
        // A failed read stops the save instead of leaving the line's stock unmoved.
        if (!kind)
            return false;
        if (*kind < 0)
            return true; // no item: nothing in stock to move
        const bool service = *kind == 1;
        QStringList added;
        // A service moves stock through its recipe, under the materials document, date and
        // customer, while an ordinary item moves its own quantity at its cost.
        const bool ok =
            service ? stock.AddRecipeStockChanges(move.materialsDocId, move.date.date(), move.customerId,
                                                  move.itemCode, move.quantity, &added)
                    : stock.AddStockChange(move.itemCode, move.quantity, move.costPrice, &added);
        // The added statements are appended even when ok is false; BuildNew's path then returns an
        // empty list, so they are not kept.
        for (const QString& statement : added)
            statements->append(ToAnsi(statement));
        movedItems->append(stock.MovedItems());
        return ok;
    };
}

void SaleSaveStatements::WriteRememberedValues(const SaleRememberedValues& values) {
    // The VAT reason is written even when empty, while the compiler's name and the sell note are
    // written only when non-empty.
    Profile::WriteString(Profile::SessionData, OptionKeys::kLastVATReason, values.vatReason);
    if (!values.compiledBy.isEmpty())
        Profile::WriteString(Profile::SessionData, OptionKeys::kSellsLastAutoCompleteCompName.key,
                             values.compiledBy);
    if (!values.sellNote.isEmpty())
        SetLastSellNote(values.sellNote);
    if (values.newDocument) {
        CBrinvastelDoc::SetLastAutoCompleteOsnovanie(values.osnovanie);
        CBrinvastelDoc::SetLastAutoSelectCustomerId(values.customerId);
    }
}
