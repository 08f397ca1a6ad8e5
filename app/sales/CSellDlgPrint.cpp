// The sale view's print commands: the original, a copy, the original with its copies and the print
// choice of the button "ПЕЧАТ"; the question whether item codes are printed; the printed document
// taken from the view. Printing reads the view and the database and writes no document data.
#include "app/sales/CSellDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/resources/ProgramStrings.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SalePrintLayout.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/ProgramPrinter.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "platform/TaskDialog.h"

#include <QDialog>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A code option not stored yet reads as this.
constexpr int NotAskedYet = -1;

bool IsInvoiceFamily(int kind) {
    return SaleKindOf(kind).printClass == SalePrintClass::Invoice;
}

// Reads the session print-mode option as the number of copies that follow an original; the dialogs
// and commands below each clamp or reinterpret it in their own way.
int CopiesAfterOriginal() {
    return Profile::GetInt(Profile::SessionData, OptionKeys::kSellsPrintMode.key,
                           OptionKeys::kSellsPrintMode.fallback);
}

} // namespace

// Returns false for any other command so the caller can offer it to its other handlers; OnPrintOne
// takes 1 for the original and 0 for a copy.
bool CSellDlg::HandlePrintCommand(int commandId) {
    switch (commandId) {
    case IdPrint:
        OnPrintChoice();
        return true;
    case IdPrintOriginal:
        OnPrintOne(1);
        return true;
    case IdPrintCopy:
        OnPrintOne(0);
        return true;
    case IdPrintBoth:
        OnPrintOriginalAndCopies();
        return true;
    default:
        return false;
    }
}

// A new document is refused until it is saved. Kinds outside the invoice family print their
// original at once. Invoices get a three-way choice whose links carry ProgramString ids, so the
// dialog's result can be matched against those ids.
void CSellDlg::OnPrintChoice() {
    if (m_isNew != 0) {
        ShowMessageBox(u"Необходимо е първо да запишете продажбата."_s, mb::Ok | mb::IconInformation,
                       u"Запишете операцията"_s);
        return;
    }
    m_printMode = 1;
    if (!IsInvoiceFamily(m_docType)) {
        OnPrintOne(1);
        return;
    }
    TaskDialog dialog;
    dialog.SetTitle(u"Печат"_s);
    dialog.SetMainInstruction(u"Отпечатване на принтер?"_s);
    dialog.SetCommonButtons(TaskDialog::CancelButton);
    for (unsigned id :
         {ProgramString::PrintOriginalKey, ProgramString::PrintCopyKey, ProgramString::PrintOriginalAndCopy})
        dialog.AddCommandLink(int(id), StringTable::Text(id));
    // The preselected link follows the copies setting: with a setting of 2 it is "original and
    // copy", with 0 it is the original alone.
    dialog.SetDefaultLink(int(CopiesAfterOriginal() != 0 ? ProgramString::PrintOriginalAndCopy
                                                         : ProgramString::PrintOriginalKey));
    // Cancel or closing the dialog returns an id outside the three links and prints nothing.
    switch (dialog.DoModal(this)) {
    case int(ProgramString::PrintOriginalKey):
        OnPrintOne(1);
        break;
    case int(ProgramString::PrintCopyKey):
        OnPrintOne(0);
        break;
    case int(ProgramString::PrintOriginalAndCopy):
        OnPrintOriginalAndCopies();
        break;
    default:
        break;
    }
}

bool CSellDlg::MayPrint() {
    if (RefuseWithoutStore())
        return false;
    // Only saved documents print, and they were checked when they were saved: the save's checks
    // would ask again, and may edit the client's card or the document's client copy, which a print
    // must leave as stored. The printout shows what the view holds.
    UpdateData(true);
    return true;
}

// Only stock notes and the invoice family are asked, and only while their setting still reads
// NotAskedYet. A Yes is stored as 1, meaning print without codes, and No as 0, through the setter
// of the same family.
void CSellDlg::AskPrintCodes() {
    const bool stockNote = m_docType == SaleKind::StockNote;
    if (!stockNote && !IsInvoiceFamily(m_docType))
        return;
    const QString key = stockNote ? u"AllowStockNotesWithoutCodes"_s : u"AllowInvoicesWithoutCodes"_s;
    if (Profile::GetInt(Profile::Settings, key, NotAskedYet) != NotAskedYet)
        return;
    const int answer =
        ShowMessageBox(u"Желаете ли да забраните отпечатването на номенклатурните кодове на "
                       u"артикулите в този тип документи ?"_s,
                       mb::YesNo | mb::IconQuestion, stockNote ? QString() : u"Печат на кодовете"_s);
    // The answer is read only as Yes or not Yes, so any other return from the box counts as No.
    const int withoutCodes = answer == mb::IdYes ? 1 : 0;
    if (stockNote)
        CBrinvastelDoc::SetAllowStockNotesWithoutCodes(withoutCodes);
    else
        CBrinvastelDoc::SetAllowInvoicesWithoutCodes(withoutCodes);
}

// No copies follow a single original or copy. The job goes straight to the printer only when the
// direct-print option is exactly 1; any other value opens the preview.
void CSellDlg::OnPrintOne(int original) {
    if (!MayPrint())
        return;
    m_printMode = original;
    AskPrintCodes();
    m_printCopiesLeft = 0;
    RunPrintJob(Profile::GetInt(Profile::SessionData, OptionKeys::kDirectPrint.key,
                                OptionKeys::kDirectPrint.fallback) == 1);
}

// This always prints directly, starting with the original. For example, a copies setting of 2
// gives the original plus 2 copies, 0 gives the original plus 1, and a negative value gives the
// original alone.
void CSellDlg::OnPrintOriginalAndCopies() {
    if (!MayPrint())
        return;
    AskPrintCodes();
    m_printMode = 1;
    // The command prints at least one copy: no copies setting counts as one.
    const int copies = CopiesAfterOriginal();
    m_printCopiesLeft = copies == 0 ? 1 : std::max(0, copies);
    RunPrintJob(true);
}

// Runs from the next-step question right after a save, so it refreshes the fields itself instead
// of going through MayPrint. An invoice with a setting of 2 prints three sheets and a stock note
// prints one. Here any nonzero direct-print value skips the preview.
void CSellDlg::PrintSavedDocument() {
    UpdateData(true);
    AskPrintCodes();
    m_printMode = 1;
    // An invoice's original is followed by its copies; other documents print the original alone.
    m_printCopiesLeft = IsInvoiceFamily(m_docType) ? std::max(0, CopiesAfterOriginal()) : 0;
    RunPrintJob(Profile::GetInt(Profile::SessionData, OptionKeys::kDirectPrint.key,
                                OptionKeys::kDirectPrint.fallback) != 0);
}

// The layout is built from the current m_printMode, so the copies printed after an original read 0
// and come out marked as copies.
bool CSellDlg::PrintDirect() {
    SalePrintLayout layout(PrintDocument());
    // A job the printer could not take was reported to the operator; no copy follows it.
    return ProgramPrinter::Print(layout, SalePrintLayout::JobTitle(layout.Document()),
                                 SalePrintLayout::PrintoutName(layout.Document()));
}

// A failed or cancelled original clears the pending copies, so no later job inherits them. The
// count is decremented before each copy, so it ends at 0 whether the loop finishes or a copy
// fails. m_printMode stays 0 afterwards; every print command sets it again before its next job.
void CSellDlg::RunPrintJob(bool direct) {
    // Sale documents are laid out on a portrait sheet.
    SetPrintOrientation(0);
    bool printed = false;
    if (direct) {
        printed = PrintDirect();
    } else {
        SalePrintLayout layout(PrintDocument());
        // The preview closes with Accepted once it printed the document.
        printed =
            ProgramPrinter::Preview(layout, this, SalePrintLayout::JobTitle(layout.Document()),
                                    SalePrintLayout::PrintoutName(layout.Document())) == QDialog::Accepted;
    }
    if (!printed) {
        m_printCopiesLeft = 0;
        return;
    }
    // Each printed job ends the original; the copies follow straight to the printer.
    m_printMode = 0;
    while (m_printCopiesLeft > 0) {
        --m_printCopiesLeft;
        if (!PrintDirect())
            m_printCopiesLeft = 0;
    }
}

// Builds a snapshot of the view's fields plus the print settings read at this moment; a document
// whose m_printMode is 1 prints as the original.
SalePrintDocument CSellDlg::PrintDocument() const {
    SalePrintDocument doc;
    doc.kind = m_docType;
    doc.original = m_printMode == 1;
    doc.stockNoteTitle = CBrinvastelDoc::GetSaleDocTitle(m_doc.GetSaleDocTitleMode());
    doc.proformaTitle = Profile::GetString(Profile::Settings, u"ProformaDocTitle"_s, u"ПРОФОРМА ФАКТУРА"_s);
    doc.number = m_docId;
    doc.date = m_docDate;
    doc.toInvoiceId = m_toInvoiceId;
    doc.toInvoiceDate = m_toInvoiceDate;
    // The stock note's number is added only to a plain Invoice and only when that option is
    // exactly 1. The lookup works on a copy, so this const method leaves m_noteInfo as loading or
    // saving left it. An invoice_id of 0 means no lookup was made yet.
    if (m_docType == SaleKind::Invoice && CBrinvastelDoc::GetAllowPrintingOfStockNoteNumber() == 1) {
        st_stock_note_info note = m_noteInfo;
        bool found = true;
        if (note.invoice_id == 0) {
            note.invoice_id = m_docId;
            note.invoice_type = SaleKindOf(m_docType).mainDocType;
            found = m_doc.GetStockNoteOfInvoice(&note) != 0;
        }
        // A lookup that fails, or that finds no note (doc_id 0), leaves both stock note fields at
        // their defaults.
        if (found && note.doc_id != 0) {
            doc.stockNoteId = note.doc_id;
            doc.stockNoteDate = note.doc_dt;
        }
    }
    doc.place = m_place;
    doc.object = m_object;
    doc.osnovanie = m_osnovanie;
    doc.receivedBy = m_receivedBy;
    doc.givenBy = m_givenBy;
    doc.compiledBy = m_compiledBy;
    doc.partner = m_partner;
    doc.firm = m_firm;
    for (int row = 0; row < m_lines.LineCount(); ++row)
        doc.lines.append(m_lines.Line(row));
    // The totals are taken as the text the totals panel shows, not recomputed here.
    for (int row = 0; row < SaleTotals::RowCount; ++row)
        doc.totals[size_t(row)] = m_totals.ValueText(row);
    doc.sumWithVAT = GetSumWithVAT();
    doc.discountWithVAT = GetDiscountWithVAT();
    doc.discountPercent = m_discountPercent;
    doc.vatReason = m_vatReason;
    doc.amountInWords = m_amountInWords;
    doc.payBy = m_payBy;
    doc.taxEventDate = m_taxEventDate;
    doc.payDate = m_payDate;
    doc.bankName = m_bankAccount.name;
    doc.bankCode = m_bankAccount.code;
    doc.bankAccount = m_bankAccount.acc;
    doc.notes = m_notes;
    doc.newVehicle = m_newVehicle;

    // Any kind that is not a stock-note kind reads the invoice family's codes setting below,
    // including proformas.
    const bool stockNote = IsStockNoteKind(m_docType) != 0;
    if (stockNote && CBrinvastelDoc::GetPrintCustomerDebts() == 1)
        doc.customerDebt = CBrinvastelDoc::GetCustomerDebtTotal();
    SalePrintOptions& options = doc.options;
    options.itemsFontSize = CBrinvastelDoc::GetItemsFontSize();
    options.economic = CBrinvastelDoc::GetEconomicPrintMode() == 1;
    options.condensed = Profile::GetInt(Profile::SessionData, OptionKeys::kCondensedPrint.key,
                                        OptionKeys::kCondensedPrint.fallback) == 1;
    options.leftMargin = CBrinvastelDoc::GetLeftMarginEnabled() == 1;
    options.withoutCodes = (stockNote ? CBrinvastelDoc::GetAllowStockNotesWithoutCodes()
                                      : CBrinvastelDoc::GetAllowInvoicesWithoutCodes()) == 1;
    options.noPrices = stockNote && Profile::GetInt(Profile::Settings, OptionKeys::kNoStockNotePrices.key,
                                                    OptionKeys::kNoStockNotePrices.fallback) == 1;
    // Prices include VAT only on stock notes of a VAT-registered firm with a positive rate, and
    // only with that option set.
    options.pricesWithVAT = stockNote && m_firm.vat_registered != 0 && m_firm.vat_value > 0 &&
                            CBrinvastelDoc::GetPrintPricesWithVAT() == 1;
    options.partnerNameOnly = CBrinvastelDoc::GetPrintPartnerFullData() == 0;
    options.printNotes = Profile::GetInt(Profile::Settings, OptionKeys::kPrintSellNotes.key,
                                         OptionKeys::kPrintSellNotes.fallback) == 1;
    options.printPaymentDate = Profile::GetInt(Profile::Settings, OptionKeys::kPrintPaymentDate.key,
                                               OptionKeys::kPrintPaymentDate.fallback) == 1;
    // When the setting is unset, the code column's maximum width falls back to 235.
    options.codeColumnMax = Profile::GetInt(Profile::Settings, OptionKeys::kManualInvCodeColWidth.key, 235);
    return doc;
}
