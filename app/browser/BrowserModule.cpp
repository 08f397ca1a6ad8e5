#include "app/browser/BrowserModule.h"

#include "app/browser/BrowserModes.h"
#include "app/browser/CReportExportInvoicesList.h"
#include "app/browser/CSelectOldDocumentDlg.h"
#include "app/browser/DocumentPreview.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/DocumentPreviewHook.h"
#include "app/shell/ShellModules.h"
#include "platform/MessageBox.h"

namespace {

// The browser as the other modules open it: one chosen document, or none when the operator left
// it or the mode chooses nothing (the quick reports).
QList<ChosenDocument> RunDocumentBrowser(CBrinvastelDoc& doc, const DocumentBrowserRequest& request,
                                         QWidget* parent) {
    CSelectOldDocumentDlg dialog(&doc, request.mode, request.partnerId, 0, request.text, parent);
    dialog.SetWithoutCreditNotes(request.withoutCreditNotes);
    if (dialog.DoModal() != mb::IdOk || !BrowserModes::Picks(request.mode))
        return {};
    ChosenDocument chosen;
    chosen.number = dialog.m_SelectedDocId;
    chosen.date = dialog.m_SelectedDocDate;
    chosen.docType = dialog.GetSelectedDocType();
    return {chosen};
}

} // namespace

void AddBrowserModule(ShellModules& modules) {
    DocumentBrowserHook::Install(RunDocumentBrowser);
    DocumentPreviewHook::Install(ShowDocumentPreview);
    modules.invoiceExport = [](CBrinvastelDoc& doc, QWidget* parent) {
        CReportExportInvoicesList dialog(&doc, parent);
        return dialog.DoModal();
    };
}
