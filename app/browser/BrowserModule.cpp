#include "app/browser/BrowserModule.h"

#include "app/browser/CReportExportInvoicesList.h"
#include "app/browser/DocumentPreview.h"
#include "app/shell/DocumentPreviewHook.h"
#include "app/shell/ShellModules.h"

void AddBrowserModule(ShellModules& modules) {
    DocumentPreviewHook::Install(ShowDocumentPreview);
    modules.invoiceExport = [](CBrinvastelDoc& doc, QWidget* parent) {
        CReportExportInvoicesList dialog(&doc, parent);
        return dialog.DoModal();
    };
}
