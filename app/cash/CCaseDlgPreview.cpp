// The cash register view's previews of the documents an operation is based on.
#include "app/cash/CCaseDlg.h"
#include "app/cash/CashOperationInvoice.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_cash_operation.h"
#include "app/shell/DocumentPreviewHook.h"

#include <optional>

namespace {

// Document kinds of the preview.
constexpr int StockNote = 0;
constexpr int Invoice = 1;
constexpr int DeliveryNote = 2;

} // namespace

void CCaseDlg::OnPreviewBasedOnDocument() {
    const int recId = SelectedOperationId();
    st_cash_operation operation;
    operation.Reset();
    if (recId <= 0 || m_doc.LoadCashOperation(&operation, recId) != 1 || operation.based_on_doc_id == 0)
        return;
    // Income is based on a stock note, expense on a delivery note.
    const bool income = operation.op_type == 0;
    if (RefuseWithoutRight(m_doc, income ? UserRight::LoadStockNotes : UserRight::LoadDeliveries))
        return;
    DocumentPreviewHook::Show(m_doc, income ? StockNote : DeliveryNote, operation.based_on_doc_id, 0, false,
                              this);
}

void CCaseDlg::OnPreviewInvoice() {
    const int recId = SelectedOperationId();
    st_cash_operation operation;
    operation.Reset();
    if (recId <= 0 || m_doc.LoadCashOperation(&operation, recId) != 1 || operation.invoice_id == 0 ||
        operation.op_type != 0)
        return;
    if (RefuseWithoutRight(m_doc, UserRight::LoadInvoices))
        return;
    const std::optional<int> docType =
        CashOperationInvoice::DocType(m_doc, operation.based_on_doc_id, operation.invoice_id);
    if (docType)
        DocumentPreviewHook::Show(m_doc, Invoice, operation.invoice_id, *docType, false, this);
}
