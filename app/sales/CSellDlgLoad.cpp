// The sale view's loading commands: a stored stock note, invoice, debit or credit note, or
// proforma chosen in the document browser is shown as a saved document.
#include "app/sales/CSellDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleDocRights.h"
#include "app/sales/SaleDocumentReader.h"
#include "app/sales/SaleNewDocument.h"
#include "app/sales/SaleSaveStatements.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

using namespace Qt::StringLiterals;

// How a loading command chooses its document and which kind the document opens as.
struct SaleLoadCommand {
    enum class KindRule {
        Fixed,          // always `kind`
        StockNote,      // returned goods when the stored note is one, else a stock note
        InvoiceDocType, // by the stored doc_type: debit note, credit note, else invoice
    };
    int id;
    UserRight right;
    int browserMode;
    KindRule rule;
    int kind;
};

namespace {

const SaleLoadCommand LoadCommands[] = {
    {CSellDlg::IdLoadStockNote, UserRight::LoadStockNotes, 1, SaleLoadCommand::KindRule::StockNote,
     SaleKind::StockNote},
    {CSellDlg::IdLoadInvoice, UserRight::LoadInvoices, 3, SaleLoadCommand::KindRule::InvoiceDocType,
     SaleKind::Invoice},
    {CSellDlg::IdLoadCreditNote, UserRight::LoadInvoices, 13, SaleLoadCommand::KindRule::Fixed,
     SaleKind::CreditNote},
    {CSellDlg::IdLoadDebitNote, UserRight::LoadInvoices, 12, SaleLoadCommand::KindRule::Fixed,
     SaleKind::DebitNote},
    {CSellDlg::IdLoadProforma, UserRight::LoadProformas, 4, SaleLoadCommand::KindRule::Fixed,
     SaleKind::Proforma},
};

// The stored doc_type of an invoice-family row: 1 a debit note, 2 a credit note.
int KindOfInvoiceDocType(int docType) {
    switch (docType) {
    case 1:
        return SaleKind::DebitNote;
    case 2:
        return SaleKind::CreditNote;
    default:
        return SaleKind::Invoice;
    }
}

NewSaleCommand NewCommandOfFamily(int kind) {
    if (IsStockNoteKind(kind))
        return NewSaleCommand::StockNote;
    return kind == SaleKind::Proforma ? NewSaleCommand::Proforma : NewSaleCommand::Invoice;
}

} // namespace

bool CSellDlg::HandleLoadCommand(int commandId) {
    for (const SaleLoadCommand& command : LoadCommands) {
        if (command.id == commandId) {
            RunLoadCommand(command);
            return true;
        }
    }
    return false;
}

std::optional<int> CSellDlg::LoadedKind(const SaleLoadCommand& command, const ChosenDocument& chosen) {
    const qint64 number = chosen.number;
    bool ok = true;
    int kind = command.kind;
    switch (command.rule) {
    case SaleLoadCommand::KindRule::Fixed:
        break;
    case SaleLoadCommand::KindRule::StockNote:
        kind = m_doc.IsCreditNote(number, 0, &ok) == 1 ? SaleKind::ReturnedGoods : SaleKind::StockNote;
        break;
    case SaleLoadCommand::KindRule::InvoiceDocType:
        // The browser knows the chosen row's kind; the number alone may name several.
        kind =
            KindOfInvoiceDocType(chosen.docType >= 0 ? chosen.docType : m_doc.GetInvoiceDocType(number, &ok));
        break;
    }
    if (!ok)
        return std::nullopt;
    return kind;
}

void CSellDlg::RunLoadCommand(const SaleLoadCommand& command) {
    if (!CheckSaleRights(m_doc, {command.right}))
        return;
    if (!MayDiscardUnsavedSale(HasUnsavedData()))
        return;
    const std::optional<ChosenDocument> chosen =
        DocumentBrowserHook::ChooseOne(m_doc, {command.browserMode, 0, false, {}}, this);
    if (!chosen)
        return;
    const qint64 number = chosen->number;
    // The kind is looked up before anything changes: a failed lookup leaves the view as it was.
    const std::optional<int> kind = LoadedKind(command, *chosen);
    if (!kind)
        return;

    {
        const WaitCursor wait;
        m_docType = *kind;
        if (!LoadDocument(number))
            return;
        // After Alt+F6 the note names the stock note this invoice invoiced.
        m_noteInfo = st_stock_note_info();
        m_noteInfo.invoice_id = command.id == IdLoadInvoice ? number : 0;
        m_noteInfo.invoice_type = SaleKindOf(m_docType).mainDocType;
        if (m_doc.GetStockNoteOfInvoice(&m_noteInfo) == 0) {
            StartEmptyDocumentAfterFailedLoad();
            return;
        }
        // A credit note's sign comes from its kind, not from its stored lines.
        if (m_docType == SaleKind::CreditNote)
            m_negativeLines = 0;
        if (m_docType != SaleKind::Proforma) {
            m_paidAmount = CBrinvastelDoc::GetDocumentPaidAmount(number);
            m_isPaid = m_paidAmount != 0.0 ? 1 : 0;
            m_isStockNoteInvoice = 0;
            UpdateData(false);
            UpdateControlStates(0, 0);
        }
        UpdateTitle();
    }
    m_lineList->setFocus();
    if (m_lines.LineCount() > 0)
        ShowLines({0}, 0);
}

bool CSellDlg::LoadDocument(qint64 number) {
    const WaitCursor wait;
    bool found = true;
    std::optional<StoredSaleDocument> stored =
        SaleDocumentReader::Read(m_doc, m_docType, number, m_pricePrecision, &found);
    if (!stored) {
        if (!found)
            ShowMessageBox(u"Документ № %1 не е намерен."_s.arg(GetDocIDAsString(number, 0)),
                           mb::Ok | mb::IconInformation);
        StartEmptyDocumentAfterFailedLoad();
        return false;
    }

    m_lines.ClearRows();
    m_isNew = 0;
    m_docId = number;
    m_docNumberText = GetDocIDAsString(number, 0);
    m_isStockNoteInvoice = 0;
    m_paidAmount = 0;
    m_isPaid = 0;

    m_partner = stored->partner;
    ShowClient();
    // A document without its stored copy of the firm's data keeps the firm data shown.
    if (stored->firm)
        m_firm = *stored->firm;
    m_bankAccount = stored->bankAccount;
    SelectBankInCombo();

    m_docDate = stored->docDate;
    m_givenBy = stored->givenBy;
    m_receivedBy = stored->receivedBy;
    m_compiledBy = stored->compiledBy;
    m_transportedBy = stored->transportedBy;
    m_osnovanie = stored->osnovanie;
    m_place = stored->place;
    m_object = stored->object;
    m_recvDate = stored->recvDate;
    m_payDate = stored->payDate;
    m_payBy = stored->payBy;
    m_discountPercent = stored->discountPercent;
    m_amountInWords = stored->amountInWords;
    m_allSum = stored->allSum;
    m_taxBase = stored->taxBase;
    m_vatSum = stored->vatSum;
    m_totalSum = stored->totalSum;
    m_taxEventDate = stored->taxEventDate;
    m_vatReason = stored->vatReason;
    m_newVehicle = stored->newVehicle;
    m_notes = stored->notes;
    m_stockNoteInvoiceId = stored->stockNoteInvoiceId;
    m_toInvoiceId = stored->toInvoiceId;
    m_toInvoiceDate = stored->toInvoiceDate;
    m_canceled = stored->canceled;
    m_negativeLines = stored->negativeLines;

    m_lineList->setUpdatesEnabled(false);
    for (const st_sell_line_cells& line : stored->lines)
        m_lines.InsertRow(line);
    RefreshLines();
    m_lineList->setUpdatesEnabled(true);
    UpdateData(false);
    UpdateControlStates(1, 1);
    SaleSaveInput loaded = SaveInput();
    loaded.osnovanie = m_osnovanie;
    KeepLoadedDocument(loaded);
    return true;
}

void CSellDlg::StartEmptyDocumentAfterFailedLoad() {
    BeginNewDocument(NewCommandOfFamily(m_docType));
}
