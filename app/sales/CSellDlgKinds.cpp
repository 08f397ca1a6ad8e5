// The sale view's new-document commands, the permission test of the document, the numbers of new
// documents and the column commands of the line list.
#include "app/sales/CSellDlg.h"

#include "app/sales/SaleDocRights.h"
#include "app/sales/SaleNewDocument.h"
#include "app/sales/SaleNumbering.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "helperfunc/Numbers.h"
#include "platform/WaitCursor.h"

namespace {

// The line list's columns the chooser offers, and those whose default width the command restores
// (the additional description keeps the width the operator gave it).
const QList<int> kChosenColumns = {0, 1, 2, 3, 4, 5, 6, 7, 8};
const QList<int> kDefaultWidthColumns = {0, 1, 2, 3, 4, 5, 6, 7};

} // namespace

// Runs the handler and returns true for the three new-document commands and the two column
// commands of the line list's layout; any other id runs nothing and returns false.
bool CSellDlg::HandleKindCommand(int commandId) {
    switch (commandId) {
    case IdNewStockNoteSale:
        OnNewStockNoteSale();
        return true;
    case IdNewInvoiceSale:
        OnNewInvoiceSale();
        return true;
    case IdNewProforma:
        OnNewProforma();
        return true;
    case ListColumnLayout::ID_CHOOSE_COLUMNS:
        OnShowHideColumns();
        return true;
    case ListColumnLayout::ID_DEFAULT_COLUMN_WIDTHS:
        OnDefaultColumnWidths();
        return true;
    default:
        return false;
    }
}

// The number depends on m_docType, so BeginNewDocument sets the kind before asking for it.
qint64 CSellDlg::NextDocumentNumber() const {
    return SaleNumbering::NextNumberOfKind(m_doc, m_docType);
}

qint64 CSellDlg::GetLastStockNoteNumber() const {
    return SaleNumbering::GetLastStockNoteNumber(m_doc);
}

qint64 CSellDlg::GetLastProformaNumber() const {
    return SaleNumbering::GetLastProformaNumber(m_doc);
}

qint64 CSellDlg::GetLastInvoiceNumber() const {
    return SaleNumbering::GetLastInvoiceNumber(m_doc);
}

qint64 CSellDlg::GetMaxInvoiceNumber() const {
    return SaleNumbering::GetMaxInvoiceNumber(m_doc);
}

// The test is given the kind and whether the document is new, so it reflects the values
// BeginNewDocument last set.
int CSellDlg::CheckDocumentPermission() {
    return CheckSaleDocumentPermission(m_doc, m_docType, m_isNew);
}

void CSellDlg::OnNewStockNoteSale() {
    StartNewDocument(NewSaleCommand::StockNote);
}

void CSellDlg::OnNewInvoiceSale() {
    StartNewDocument(NewSaleCommand::Invoice);
}

void CSellDlg::OnNewProforma() {
    StartNewDocument(NewSaleCommand::Proforma);
}

// Always applies the stock-note values, whatever m_docType is; BeginNewDocument calls it only for
// that kind.
void CSellDlg::ResetForNewDocument() {
    ApplyNewDocumentValues(NewSaleDocumentValues(m_doc, NewSaleCommand::StockNote));
}

// Nothing changes when MayStartNewSaleDocument refuses; it is told through HasUnsavedData whether
// work would be lost. A proforma starts with focus in the line list, while the other two kinds try
// to select the last customer instead.
void CSellDlg::StartNewDocument(NewSaleCommand command) {
    if (!MayStartNewSaleDocument(m_doc, command, HasUnsavedData()))
        return;
    BeginNewDocument(command);
    if (command == NewSaleCommand::Proforma)
        m_lineList->setFocus();
    else
        AutoSelectLastCustomer();
}

// Order matters here. The rows are cleared and the line counter set to 0 so line numbers start
// again. The kind is set before NextDocumentNumber reads it. The displays are refreshed only after
// every value is in place. The wait cursor lasts until the method returns.
void CSellDlg::BeginNewDocument(NewSaleCommand command) {
    const WaitCursor wait;
    m_lines.ClearRows();
    m_lines.SetLineCounter(0);
    RefreshLines();
    m_isNew = 1;
    m_docType = NewSaleCommandKind(command);
    InitLists();
    m_docId = NextDocumentNumber();
    m_docNumberText = GetDocIDAsString(m_docId, 0);
    if (command == NewSaleCommand::StockNote)
        ResetForNewDocument();
    else
        ApplyNewDocumentValues(NewSaleDocumentValues(m_doc, command));
    UpdateData(false);
    UpdateControlStates(1, 0);
    UpdateTitle();
}

// Copies every value into the view. m_toInvoiceId stays as it was when keepsToInvoiceId is set.
// The bank account is cleared and its combo reselected only when resetsBankAccount is set;
// otherwise the previous account stays.
void CSellDlg::ApplyNewDocumentValues(const SaleNewDocumentValues& values) {
    m_stockNoteInvoiceId = values.stockNoteInvoiceId;
    if (!values.keepsToInvoiceId)
        m_toInvoiceId = values.toInvoiceId;
    m_allSum = values.allSum;
    m_taxBase = values.taxBase;
    m_vatSum = values.vatSum;
    m_totalSum = values.totalSum;
    m_discountPercent = values.discountPercent;
    m_paidAmount = values.paidAmount;
    m_isStockNoteInvoice = values.isStockNoteInvoice;
    m_negativeLines = values.negativeLines;
    m_canceled = values.canceled;
    m_firm = values.firm;
    m_partner = values.partner;
    // Runs right after m_partner is replaced, so the client display shows the new document's
    // partner.
    ShowClient();
    m_givenBy = values.givenBy;
    m_compiledBy = values.compiledBy;
    m_object = values.object;
    m_place = values.place;
    m_receivedBy = values.receivedBy;
    m_transportedBy = values.transportedBy;
    m_newVehicle = values.newVehicle;
    m_amountInWords = values.amountInWords;
    m_osnovanie = values.osnovanie;
    m_payBy = values.payBy;
    m_isPaid = values.isPaid;
    if (values.resetsBankAccount) {
        m_bankAccount.Reset();
        SelectBankInCombo();
    }
    m_docDate = values.docDate;
    m_recvDate = values.recvDate;
    m_payDate = values.payDate;
    m_taxEventDate = values.taxEventDate;
    m_vatReason = values.vatReason;
    m_notes = values.notes;
    m_noteInfo = values.noteInfo;
}

// Created on the first call and reused after that. Its commands are sent back through
// HandleCommand.
ListColumnLayout& CSellDlg::LineColumnLayout() {
    if (!m_lineColumnLayout) {
        m_lineColumnLayout = new ListColumnLayout(m_lineList, LinesListId, kChosenColumns);
        m_lineColumnLayout->SetCommandHandler([this](int commandId) { HandleCommand(commandId); });
    }
    return *m_lineColumnLayout;
}

void CSellDlg::OnShowHideColumns() {
    LineColumnLayout().ChooseColumns();
}

// Narrows the layout to columns 0 to 7 only while the widths are restored, so column 8 keeps its
// width. The last call gives the chooser all nine columns again; without it the chooser would
// offer only eight.
void CSellDlg::OnDefaultColumnWidths() {
    ListColumnLayout& layout = LineColumnLayout();
    layout.SetColumns(kDefaultWidthColumns);
    layout.RestoreDefaultWidths();
    layout.SetColumns(kChosenColumns);
}
