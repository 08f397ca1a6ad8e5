// The sale view's conversions: a new document started from a stored one — an invoice with stock
// note for an issued proforma, an invoice for an issued stock note, a debit or a credit note for an
// issued invoice. The new document is stored only by the save, which also writes its link to the
// source.
#include "app/sales/CSellDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/sales/CEnterDocIdDateDlg.h"
#include "app/sales/SaleConversionLines.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleDocNote.h"
#include "app/sales/SaleNewDocument.h"
#include "app/sales/SaleNumbering.h"
#include "app/sales/SaleSourceDocuments.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

using namespace Qt::StringLiterals;

namespace {

// The document browser's modes the conversions choose their source in.
constexpr int kProformasMode = 4;
// Browser mode that OnInvoiceForStockNote picks its stock note in; the chosen number is still
// checked with IsCreditNote before anything is loaded.
constexpr int kStockNotesWithoutInvoiceMode = 2;
// Browser mode that both correction notes pick their invoice in; OnCreditNote can also take a
// source by a typed number and date instead.
constexpr int kInvoicesNotAnnulledMode = 15;

// The browser's doc_type of a credit note among the invoice-family rows.
constexpr int kCreditNoteDocType = 2;

// Gives the last sale note only when the remember setting reads exactly 1; any other value starts
// the converted document with empty notes.
QString RememberedNote() {
    return IsRememberLastSellNote() == 1 ? GetLastSellNote() : QString();
}

// Compares only these six fields. VAT registration, VAT rate and every other field take no part,
// so two records that differ only there count as the same firm and no question is asked.
bool SameFirm(const st_firm_data& a, const st_firm_data& b) {
    return a.firm_name == b.firm_name && a.city == b.city && a.address == b.address && a.mol == b.mol &&
           a.tax_id == b.tax_id && a.bulstat == b.bulstat;
}

} // namespace

// Runs one of the four conversion commands and returns true; any other id returns false with
// nothing done, so the caller can route it elsewhere.
bool CSellDlg::HandleConvertCommand(int commandId) {
    switch (commandId) {
    case IdInvoiceForProforma:
        OnInvoiceForProforma();
        return true;
    case IdInvoiceForStockNote:
        OnInvoiceForStockNote();
        return true;
    case IdDebitNote:
        OnDebitNote();
        return true;
    case IdCreditNote:
        OnCreditNote();
        return true;
    default:
        return false;
    }
}

// Returns 1 when the firm data match, or when the operator accepts the current ones and the whole
// record is replaced with m_firmCurrent. Returns 0 when the operator declines, leaving firm as the
// source stored it.
int CSellDlg::ConfirmFirmDataChange(st_firm_data& firm) {
    if (SameFirm(m_firmCurrent, firm))
        return 1;
    // Any answer but Yes, closing the box included, keeps the source's firm data.
    if (ShowMessageBox(u"Данните на доставчика в оригиналния документ се различават от актуалните фирмени "
                       u"данни.\r\n\r\nДа се приложат ли актуалните данни?"_s,
                       mb::YesNo | mb::IconWarning, u"Фирмени данни"_s) != mb::IdYes)
        return 0;
    firm = m_firmCurrent;
    return 1;
}

// Needs all three rights and no blocking unsaved data, and a cancelled browser ends the command
// with the view untouched. The wait cursor lives only in the braced block, so the firm-data
// question comes after it.
void CSellDlg::OnInvoiceForProforma() {
    if (!MayStartSaleDocument(
            m_doc, {UserRight::LoadProformas, UserRight::CreateStockNotes, UserRight::CreateInvoices},
            HasUnsavedData()))
        return;
    const std::optional<ChosenDocument> chosen =
        DocumentBrowserHook::ChooseOne(m_doc, {kProformasMode, 0, false, {}}, this);
    if (!chosen)
        return;
    {
        const WaitCursor wait;
        const std::optional<SaleSourceDocument> source =
            SaleSourceDocuments::LoadProforma(m_doc, chosen->number, SourceSettings());
        // A proforma that cannot be loaded leaves a blank new invoice in place of a half-filled
        // one.
        if (!source) {
            BeginNewDocument(NewSaleCommand::Invoice);
            return;
        }
        const CGenericSellDoc& proforma = *source->document;
        // The proforma stays as stored when its invoice is saved, so it may be invoiced again (after
        // a wrong invoice was deleted, say); a mark an earlier save left on it refuses nothing.
        m_docType = SaleKind::Invoice;
        // The proforma's number becomes the source the new invoice refers to.
        m_toInvoiceId = chosen->number;
        m_isNew = 1;
        InitLists();
        TakeSourceFirmAndBank(*source);
        m_partner = proforma.partner;
        ShowClient();
        m_receivedBy = proforma.received_by;
        m_givenBy = proforma.given_by;
        m_discountPercent = proforma.discount;
        m_amountInWords = proforma.slovom;
        m_place = proforma.place;
        m_object = proforma.object;
        m_payBy = proforma.pay_by;
        m_osnovanie = proforma.osnovanie;
        // The paid state comes from the setting for today's payments, not from the proforma, and
        // the paid amount starts at zero.
        m_isPaid = CBrinvastelDoc::GetTodayPaymentsAsPaid();
        m_isStockNoteInvoice = 0;
        m_negativeLines = 0;
        m_paidAmount = 0;
        m_canceled = 0;
        m_stockNoteInvoiceId = 0;
        m_notes = RememberedNote();
        // The third option is true only in this conversion; the stock-note and credit-note
        // conversions pass false.
        ShowConvertedLines(
            SaleConversionLines::TakenLines(proforma, {m_pricePrecision, m_costPrecision, true}));
        // The invoice takes the next free number of the Invoice kind, shown as text through
        // GetDocIDAsString.
        m_docId = SaleNumbering::NextNumberOfKind(m_doc, SaleKind::Invoice);
        m_docNumberText = GetDocIDAsString(m_docId, 0);
        const QDateTime now = QDateTime::currentDateTime();
        // All four dates start at this moment. None of the proforma's dates carry over, unlike the
        // stock-note conversion.
        m_docDate = m_payDate = m_recvDate = m_taxEventDate = now;
        ShowConvertedDocument();
    }
    // Asked after the form is filled, so a Yes replaces the firm data that TakeSourceFirmAndBank
    // brought in.
    AskFirmDataChange();
}

void CSellDlg::OnInvoiceForStockNote() {
    if (!MayStartSaleDocument(m_doc, {UserRight::CreateInvoices}, HasUnsavedData()))
        return;
    const std::optional<ChosenDocument> chosen =
        DocumentBrowserHook::ChooseOne(m_doc, {kStockNotesWithoutInvoiceMode, 0, false, {}}, this);
    if (!chosen)
        return;
    const qint64 number = chosen->number;
    bool ok = true;
    // The second argument is 0 here and 1 in OnCreditNote. A failed lookup (ok false) ends the
    // command silently with nothing changed.
    const int returnedGoods = m_doc.IsCreditNote(number, 0, &ok);
    if (!ok)
        return;
    // Only a result of exactly 1 refuses the choice; RefuseSource also drops any source link the
    // view held.
    if (returnedGoods == 1) {
        RefuseSource(
            u"Кредитните известия и стоковите разписки към тях не са валиден избор в тази операция."_s);
        return;
    }
    {
        const WaitCursor wait;
        const std::optional<SaleSourceDocument> source =
            SaleSourceDocuments::LoadStockNote(m_doc, number, SourceSettings());
        if (!source) {
            BeginNewDocument(NewSaleCommand::Invoice);
            return;
        }
        const CGenericSellDoc& note = *source->document;
        m_toInvoiceId = number;
        m_isNew = 1;
        m_isStockNoteInvoice = 1;
        m_negativeLines = 0;
        m_canceled = 0;
        m_stockNoteInvoiceId = 0;
        // Payments already recorded against the stock note carry over. An amount of 0.0 leaves the
        // invoice unpaid, while 12.50, say, marks it paid with that amount.
        m_paidAmount = CBrinvastelDoc::GetDocumentPaidAmount(number);
        m_isPaid = m_paidAmount != 0.0 ? 1 : 0;
        // m_docType is set before InitLists. The number drawn below comes from this kind's own
        // sequence, not the plain Invoice one.
        m_docType = SaleKind::InvoiceForStockNote;
        InitLists();
        TakeSourceFirmAndBank(*source);
        m_partner = note.partner;
        ShowClient();
        m_receivedBy = note.received_by;
        m_compiledBy = note.compiled_by;
        m_transportedBy = note.transported_by;
        m_givenBy = note.given_by;
        m_discountPercent = note.discount;
        m_amountInWords = note.slovom;
        m_place = note.place;
        m_object = note.object;
        m_recvDate = note.recv_dt;
        m_payBy = note.pay_by;
        m_osnovanie = note.osnovanie;
        // The tax event and receipt dates, and the pay date further down, keep the stock note's
        // values; only the document date is today.
        m_taxEventDate = note.tax_event_dt;
        m_vatReason = note.osnovanie_vat;
        m_newVehicle = note.new_vehicle;
        m_notes = RememberedNote();
        ShowConvertedLines(SaleConversionLines::TakenLines(note, {m_pricePrecision, m_costPrecision, false}));
        m_docId = SaleNumbering::NextNumberOfKind(m_doc, SaleKind::InvoiceForStockNote);
        m_docNumberText = GetDocIDAsString(m_docId, 0);
        m_docDate = QDateTime::currentDateTime();
        m_payDate = note.pay_dt;
        ShowConvertedDocument();
    }
    AskFirmDataChange();
}

// The debit note takes no source lines: it starts empty, with the client of the chosen invoice.
void CSellDlg::OnDebitNote() {
    if (!MayStartSaleDocument(m_doc, {UserRight::CreateInvoices}, HasUnsavedData()))
        return;
    const std::optional<ChosenDocument> chosen =
        DocumentBrowserHook::ChooseOne(m_doc, {kInvoicesNotAnnulledMode, 0, false, {}}, this);
    if (!chosen)
        return;
    {
        const WaitCursor wait;
        // BeginCorrectionNote sets m_toInvoiceId, which TakeInvoiceClient reads, so the two must
        // run in this order.
        BeginCorrectionNote(SaleKind::DebitNote, *chosen);
        TakeInvoiceClient(chosen->docType);
        ShowConvertedDocument();
    }
}

void CSellDlg::OnCreditNote() {
    if (!MayStartSaleDocument(m_doc, {UserRight::CreateInvoices}, HasUnsavedData()))
        return;
    // Yes browses the issued invoices; any other answer opens the prompt for a typed number and
    // date.
    const bool fromList =
        ShowMessageBox(
            u"Желаете ли да изберете фактурата, към която ще издавате кредитното известие от списъка "
            u"на издадените фактури или ще въведете информацията ръчно?"_s,
            mb::YesNo | mb::IconQuestion, u"Избор на фактура"_s) == mb::IdYes;
    std::optional<ChosenDocument> chosen;
    if (fromList) {
        chosen = DocumentBrowserHook::ChooseOne(m_doc, {kInvoicesNotAnnulledMode, 0, false, {}}, this);
    } else {
        CEnterDocIdDateDlg prompt(&m_doc, this);
        if (prompt.DoModal() == mb::IdOk)
            chosen = ChosenDocument{prompt.GetDocId(), prompt.GetDate(), -1};
    }
    if (!chosen)
        return;
    // The browser names the chosen row's kind; a typed number is looked up.
    bool ok = true;
    // Example: a browser row with docType 2 is a credit note and is refused. For a typed number,
    // IsCreditNote returning 1 refuses it, and a failed lookup sets ok to false.
    const bool creditNote = chosen->docType >= 0 ? chosen->docType == kCreditNoteDocType
                                                 : m_doc.IsCreditNote(chosen->number, 1, &ok) == 1;
    if (!ok)
        return;
    if (creditNote) {
        RefuseSource(u"Кредитните известия не са валиден избор в тази операция."_s);
        return;
    }
    {
        const WaitCursor wait;
        // The flag !fromList is stored as m_toInvoiceTypedByHand.
        BeginCorrectionNote(SaleKind::CreditNote, *chosen, !fromList);
        if (fromList) {
            // A typed source keeps the blank client and discount that ApplyNewDocumentValues gave
            // the note.
            TakeInvoiceClient(chosen->docType);
            // The note corrects the invoice as it was discounted, whatever the client gets today.
            m_discountPercent =
                SaleSourceDocuments::InvoiceDiscount(m_doc, chosen->number, chosen->docType, &ok);
        }
        ShowConvertedDocument();
    }
    // Lines are offered only for a browsed invoice whose discount was read. A failed
    // InvoiceDiscount (ok false) stops here, with the note already shown.
    if (!fromList || !ok)
        return;
    if (ShowMessageBox(u"Извличане и попълване на артикулите от оригиналната фактура?"_s,
                       mb::YesNo | mb::IconQuestion) != mb::IdYes)
        return;

    const WaitCursor wait;
    const std::optional<SaleSourceDocument> source =
        SaleSourceDocuments::LoadInvoice(m_doc, chosen->number, chosen->docType, SourceSettings());
    // A source that cannot be read leaves the note as it stands: new, without lines.
    if (!source)
        return;
    TakeSourceFirmAndBank(*source);
    // The source's own notes replace any remembered note.
    m_notes = source->notes;
    const CGenericSellDoc& invoice = *source->document;
    ShowConvertedLines(SaleConversionLines::TakenLines(invoice, {m_pricePrecision, m_costPrecision, false}));
    // The stored invoice's discount replaces the one read by InvoiceDiscount. It drops to 0 when
    // the taken lines carry their own discounts, since a document discount and line discounts are
    // not kept together (OnDiscountChange refuses the mix).
    m_discountPercent = invoice.discount;
    if (HasLineDiscounts())
        m_discountPercent = 0;
    // Pushes the filled values into the controls, the same refresh ShowConvertedDocument does but
    // without the title and the stock-note lookup.
    UpdateData(false);
    UpdateControlStates(1, 0);
    FocusFirstLine();
}

// Passes the view's current price precision, tax event date, VAT reason and new-vehicle flag to
// the source loaders.
SaleSourceSettings CSellDlg::SourceSettings() const {
    SaleSourceSettings settings;
    settings.pricePrecision = m_pricePrecision;
    settings.taxEventDate = m_taxEventDate;
    settings.vatReason = m_vatReason;
    settings.newVehicle = m_newVehicle;
    return settings;
}

// Clears the source link before telling the operator, so a refused choice leaves no reference for
// the save to write.
void CSellDlg::RefuseSource(const QString& text) {
    m_toInvoiceId = 0;
    ShowMessageBox(text, mb::Ok | mb::IconInformation, u"Невалиден избор"_s);
}

// The document takes the firm data and bank account as the source stored them; AskFirmDataChange
// later offers the current firm data instead.
void CSellDlg::TakeSourceFirmAndBank(const SaleSourceDocument& source) {
    m_firm = source.firm;
    m_bankAccount = source.bankAccount;
    SelectBankInCombo();
}

// Replaces every row with the given lines. Repainting stays off while the rows are inserted and
// until RefreshLines has run.
void CSellDlg::ShowConvertedLines(const QList<st_sell_line_cells>& lines) {
    m_lines.ClearRows();
    m_lineList->setUpdatesEnabled(false);
    for (const st_sell_line_cells& line : lines)
        m_lines.InsertRow(line);
    // Lines added later are numbered after the source's.
    m_lines.SetLineCounter(m_lines.GetNextLineSeqId() - 1);
    RefreshLines();
    m_lineList->setUpdatesEnabled(true);
}

// Clears the lines and resets the counter to 0 before drawing the note's number from its own
// kind's sequence. The source fields are set last, after the new-document values are applied.
void CSellDlg::BeginCorrectionNote(int kind, const ChosenDocument& invoice, bool typedByHand) {
    m_lines.ClearRows();
    m_lines.SetLineCounter(0);
    RefreshLines();
    m_isNew = 1;
    m_docType = kind;
    m_docId = SaleNumbering::NextNumberOfKind(m_doc, kind);
    m_docNumberText = GetDocIDAsString(m_docId, 0);
    InitLists();
    // A note starts as a new invoice does: no client, no sums, the firm's current data.
    ApplyNewDocumentValues(NewSaleDocumentValues(m_doc, NewSaleCommand::Invoice));
    m_toInvoiceId = invoice.number;
    m_toInvoiceDate = invoice.date;
    m_toInvoiceTypedByHand = typedByHand;
}

// Reads the client of the invoice in m_toInvoiceId. The partner is reset first, so a failed read
// or an id of 0 or less leaves the note without a client.
void CSellDlg::TakeInvoiceClient(int docType) {
    bool ok = true;
    const int partnerId = m_doc.GetDocumentPartner(m_toInvoiceId, 2, &ok, docType);
    m_partner.Reset();
    if (ok && partnerId > 0)
        m_doc.LoadPartner(partnerId, &m_partner);
    ShowClient();
    // Received-by is the responsible person, or the partner's mol when that is empty.
    m_receivedBy =
        m_partner.responsible_person.isEmpty() ? m_partner.partner_mol : m_partner.responsible_person;
    m_payBy = m_partner.partner_prefer_payment;
    // Only bank transfer and cash on delivery load the default bank account; other methods leave
    // m_bankAccount as it was.
    if (m_payBy == PayBankTransfer || m_payBy == PayCashOnDelivery)
        m_doc.LoadDefaultBankAccount(&m_bankAccount);
    SelectBankInCombo();
}

void CSellDlg::ShowConvertedDocument() {
    // The stock-note info is reset, with invoice_id 0, before GetStockNoteOfInvoice fills it for
    // this document.
    m_noteInfo = st_stock_note_info();
    m_noteInfo.invoice_id = 0;
    m_doc.GetStockNoteOfInvoice(&m_noteInfo);
    UpdateData(false);
    UpdateControlStates(1, 0);
    UpdateTitle();
    FocusFirstLine();
}

void CSellDlg::AskFirmDataChange() {
    // A copy taken before the question lets the VAT fields be compared afterwards.
    const st_firm_data stored = m_firm;
    ConfirmFirmDataChange(m_firm);
    // The current data may carry another VAT rate: the totals follow the firm data kept.
    if (m_firm.vat_registered != stored.vat_registered || m_firm.vat_value != stored.vat_value)
        UpdateControlStates(1, 0);
}

// Focuses the line list and selects the first row only when one exists; an empty list just gets
// the focus.
void CSellDlg::FocusFirstLine() {
    m_lineList->setFocus();
    if (m_lines.LineCount() > 0)
        ShowLines({0}, 0);
}
