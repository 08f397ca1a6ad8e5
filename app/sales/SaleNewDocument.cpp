/*
 * Checks whether a new-sale-document command may run and builds the header a new document starts
 * with. MayStartNewSaleDocument turns the command into its rights and hands them to
 * MayStartSaleDocument. Its checks run in order and stop at the first refusal, so the question
 * about losing unsaved lines comes only after the store and rights checks pass.
 * NewSaleDocumentValues reads the firm, the last names, object, place and reason, and the last
 * note from the document and settings. It stamps all four dates with the same moment.
 */
#include "app/sales/SaleNewDocument.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/resources/ProgramStrings.h"
#include "app/sales/SaleDocNote.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

bool MayStartNewSaleDocument(CBrinvastelDoc& doc, NewSaleCommand command, bool hasUnsavedData) {
    return MayStartSaleDocument(doc, NewSaleCommandRights(command), hasUnsavedData);
}

bool MayStartSaleDocument(CBrinvastelDoc& doc, const QList<UserRight>& rights, bool hasUnsavedData) {
    // An active store id of -1 means no store is chosen.
    if (doc.GetActiveStore().id == -1) {
        ShowMessageBox(LoadMyString(ProgramString::NeedsActiveStore), mb::Ok | mb::IconInformation);
        return false;
    }
    if (!CheckSaleRights(doc, rights))
        return false;
    return MayDiscardUnsavedSale(hasUnsavedData);
}

bool MayDiscardUnsavedSale(bool hasUnsavedData) {
    // With nothing unsaved no box is shown; otherwise only a Yes answer lets the command go on.
    return !hasUnsavedData || ShowMessageBox(LoadMyString(ProgramString::UnsavedDataWillBeLost),
                                             mb::YesNo | mb::IconWarning) == mb::IdYes;
}

SaleNewDocumentValues NewSaleDocumentValues(CBrinvastelDoc& doc, NewSaleCommand command,
                                            const QDateTime& now) {
    SaleNewDocumentValues values;
    values.keepsToInvoiceId = command == NewSaleCommand::Proforma;
    values.resetsBankAccount = command == NewSaleCommand::StockNote;
    values.firm.Reset();
    doc.LoadFirmData(&values.firm);
    values.partner.Reset();
    values.givenBy = CBrinvastelDoc::GetLastAutoCompleteName(1);
    values.compiledBy = CBrinvastelDoc::GetLastAutoCompleteCompName(1);
    values.object = CBrinvastelDoc::GetSellObject();
    values.place = CBrinvastelDoc::GetSellCity();
    values.osnovanie = CBrinvastelDoc::GetLastAutoCompleteOsnovanie();
    // A proforma always starts unpaid; the other commands follow the setting that counts today's
    // payments as paid.
    values.isPaid = command == NewSaleCommand::Proforma ? 0 : CBrinvastelDoc::GetTodayPaymentsAsPaid();
    values.docDate = now;
    values.recvDate = now;
    values.payDate = now;
    values.taxEventDate = now;
    // The VAT reason offered depends on whether the firm is VAT registered.
    values.vatReason = CBrinvastelDoc::GetLastVATReason(values.firm.vat_registered);
    // The last note is carried over only when the remember setting is exactly 1; any other value
    // starts with no note.
    values.notes = IsRememberLastSellNote() == 1 ? GetLastSellNote() : QString();
    // The stock-note lookup is asked with invoice id 0.
    values.noteInfo.invoice_id = 0;
    doc.GetStockNoteOfInvoice(&values.noteInfo);
    return values;
}
