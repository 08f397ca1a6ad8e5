/*
 * Opens the preview dialog modally for one stored document and passes fitToParent on as 1 or 0.
 */
#include "app/browser/DocumentPreview.h"

#include "app/browser/CDocPreviewDlg.h"

void ShowDocumentPreview(CBrinvastelDoc& doc, int kind, qint64 number, int docType, bool fitToParent,
                         QWidget* parent) {
    CDocPreviewDlg dialog(&doc, kind, number, fitToParent ? 1 : 0, parent, docType);
    dialog.DoModal();
}
