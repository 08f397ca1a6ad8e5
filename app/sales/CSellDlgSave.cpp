// The sale view's save: F9 and Ctrl+F9 take the save lock, check, validate and store the document
// with its stock in one transaction, then offer the next step. The statements come from
// SaleSaveStatements (a new document) and SaleUpdateStatements (a saved one).
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/resources/ProgramStrings.h"
#include "app/sales/CSellDlg.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleSaveLock.h"
#include "app/sales/SaleSaveStatements.h"
#include "app/sales/SaleStockStatements.h"
#include "app/sales/SaleTransaction.h"
#include "app/sales/SaleUpdateStatements.h"
#include "app/sales/SaleValidation.h"
#include "app/shell/widgets/SaveLockWaitBox.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"
#include "platform/TaskDialog.h"
#include "platform/WaitCursor.h"

using namespace Qt::StringLiterals;

namespace {

// The heading and the text of the next-step question, by the document's print class.
struct SavedDocumentTexts {
    const char16_t* instruction;
    const char16_t* content;
};

SavedDocumentTexts SavedTexts(int printClass) {
    switch (printClass) {
    case 1:
        return {u"Фактурата е съхранена", u"Фактурата беше съхранена успешно. Как желаете да продължите?"};
    case 2:
        return {u"Проформата е съхранена",
                u"Проформа фактурата беше съхранена успешно. Как желаете да продължите?"};
    default:
        return {u"Продажбата е съхранена", u"Продажбата беше съхранена успешно. Как желаете да продължите?"};
    }
}

} // namespace

bool CSellDlg::HandleSaveCommand(int commandId) {
    if (commandId != IdSave && commandId != IdSaveCtrlF9)
        return false;
    OnSave();
    return true;
}

void CSellDlg::OnSave() {
    m_lines.RenumberLines();
    RefreshLines();

    SaleSaveLock lock(CBrinvastelDoc::GetDBFolder(0));
    if (!SaveLockWaitBox(this, u"Друго работно място записва продажба.\nМОЛЯ, ИЗЧАКАЙТЕ..."_s).Take(lock))
        return;
    if (SaveDocument() == 0)
        return; // the lock goes with its object
    if (m_docType == SaleKind::Invoice && CBrinvastelDoc::GetAllowPrintingOfStockNoteNumber() == 1 &&
        m_noteInfo.invoice_id == 0) {
        m_noteInfo.invoice_id = m_docId;
        m_noteInfo.invoice_type = SaleKindOf(m_docType).mainDocType;
        m_doc.GetStockNoteOfInvoice(&m_noteInfo);
    }
    lock.Release();
    UpdateTitle();
    OfferNextStep();
}

int CSellDlg::SaveDocument() {
    UpdateData(true);
    if (CheckDocumentPermission() == 0 || RefuseWithoutStore())
        return 0;
    if (m_isNew != 0 && (m_docType == SaleKind::Invoice || m_docType == SaleKind::InvoiceForStockNote) &&
        !SaleSaveStatements::CheckInvoiceNumberRange(m_doc, m_docType, m_docId))
        return 0;
    SaleValidation::WarnOfNegativeValue({m_allSum, m_taxBase, m_vatSum, m_totalSum});
    if (m_docType != SaleKind::CreditNote && m_docType != SaleKind::ReturnedGoods)
        m_sellsOnZero = m_doc.GetSellsOnZero();
    // A line follows its item: a code the item's card gave it since the line was taken is the line's.
    FollowItemRows();
    if (ValidateDocument() == 0 || !m_pSellDoc)
        return 0;

    const WaitCursor wait;
    m_printMode = 1;
    SaleSaveInput input = SaveInput();
    SaleSaveStatementList list;
    // One stock builder per save: later lines of an item reckon with its earlier ones. A line
    // without a cost price gets the item's cost here, under the save lock, just before the
    // transaction.
    SaleStockStatements stock(m_doc, m_costPrecision);
    // A new document's statements are collected inside its transaction: its lines are stored under
    // the codes their items have there.
    bool stored = false;
    if (m_isNew != 0) {
        stored = RunNumberedStatementTransaction(m_doc.GetDB(1), [&](QList<CountedStatement>* statements) {
            list = SaleSaveStatements::BuildNew(m_doc, input, SaleSaveStatements::StockBuilder(m_doc, stock));
            *statements = SaleSaveStatements::ForTransaction(list);
            return list.ok;
        });
    } else {
        list = SaleUpdateStatements::Build(m_doc, input, m_loaded ? *m_loaded : SaleLoadedDocument());
        stored = list.ok && RunSaleTransaction(m_doc.GetDB(1), SaleSaveStatements::ForTransaction(list));
    }
    FollowItemRows(); // the lines show the codes they were stored under
    if (!stored)
        return 0; // a new document stays new with its lines: the next save stores it whole
    SaleSaveStatements::WriteRememberedValues(list.remembered);
    if (!m_loaded)
        m_loaded = std::make_unique<SaleLoadedDocument>();
    m_loaded->KeepSaved(m_doc, input); // a failure is reported; the next save again is then refused

    const bool invoiceForStockNote = m_isNew != 0 && m_docType == SaleKind::InvoiceForStockNote;
    m_isNew = 0;
    UpdateControlStates(0, 0);
    if (invoiceForStockNote) {
        m_lines.ClearRows();
        RefreshLines();
        ReloadSavedInvoice(m_docId);
    }
    return 1;
}

void CSellDlg::FollowItemRows() {
    if (m_lines.FollowItemRows(m_doc.GetDB(1)))
        RefreshLines();
}

void CSellDlg::ReloadSavedInvoice(qint64 number) {
    m_docType = SaleKind::Invoice;
    InitLists();
    m_docId = number;
    m_docNumberText = GetDocIDAsString(number, 0);
    m_docNumberEdit->setText(m_docNumberText);
    m_isNew = 0;
    LoadDocument(number);
    UpdateTitle();
}

void CSellDlg::KeepLoadedDocument(const SaleSaveInput& values) {
    m_loaded = std::make_unique<SaleLoadedDocument>();
    m_loaded->values = values;
    m_loaded->values.isNew = false;
    m_loaded->values.lines.clear();
    m_loaded->Read(m_doc); // a failure is reported; the next save again is then refused
}

SaleSaveInput CSellDlg::SaveInput() const {
    SaleSaveInput in;
    in.docType = m_docType;
    in.docId = m_docId;
    in.isNew = m_isNew != 0;
    in.docDate = m_docDate;
    in.givenBy = m_givenBy;
    in.receivedBy = m_receivedBy;
    in.compiledBy = m_compiledBy;
    in.transportedBy = m_transportedBy;
    in.partner = m_partner;
    // The ground as the validation left it on the rebuilt document.
    in.osnovanie = m_pSellDoc ? m_pSellDoc->osnovanie : m_osnovanie;
    in.place = m_place;
    in.object = m_object;
    in.recvDate = m_recvDate;
    in.payDate = m_payDate;
    in.payBy = m_payBy;
    in.discountPercent = m_discountPercent;
    in.amountInWords = m_amountInWords;
    in.sums = {GetSum(), GetDiscount(), GetTaxBase(), GetVAT(), GetTotal()};
    in.taxEventDate = m_taxEventDate;
    in.vatReason = m_vatReason;
    in.newVehicle = m_newVehicle;
    in.notes = m_notes;
    in.firm = m_firm;
    in.bankAccountId = m_bankAccount.id;
    in.storeId = m_doc.GetActiveStore().id;
    in.toInvoiceId = m_toInvoiceId;
    in.toInvoiceDate = m_toInvoiceDate;
    in.toInvoiceTypedByHand = m_toInvoiceTypedByHand;
    in.canceled = m_canceled == 1;
    in.pricePrecision = m_pricePrecision;
    in.costPrecision = m_costPrecision;
    if (m_pSellDoc)
        in.lines = m_pSellDoc->GetLines();
    return in;
}

void CSellDlg::OfferNextStep() {
    const SavedDocumentTexts texts = SavedTexts(GetPrintDocClass());
    TaskDialog dialog;
    dialog.SetTitle(u"Запис"_s);
    dialog.SetMainInstruction(QString::fromUtf16(texts.instruction));
    dialog.SetContent(QString::fromUtf16(texts.content));
    dialog.SetIcon(mb::IconInformation);
    dialog.SetCommonButtons(TaskDialog::CancelButton);
    dialog.AddCommandLink(int(ProgramString::PrintDocumentOnPrinter),
                          LoadMyString(ProgramString::PrintDocumentOnPrinter));
    dialog.AddCommandLink(int(ProgramString::StartNewSale), LoadMyString(ProgramString::StartNewSale));
    switch (dialog.DoModal(this)) {
    case int(ProgramString::PrintDocumentOnPrinter):
        PrintSavedDocument();
        break;
    case int(ProgramString::StartNewSale):
        StartNextSale();
        break;
    default:
        break;
    }
}

void CSellDlg::StartNextSale() {
    m_isNew = 0;
    UpdateControlStates(0, 0);
    if (Profile::GetInt(Profile::Settings, OptionKeys::kDefaultSellOp.key,
                        OptionKeys::kDefaultSellOp.fallback) != 0)
        OnNewInvoiceSale();
    else
        OnNewStockNoteSale();
}
