// The cash operation dialog's partner and the documents the operation refers to.
#include "app/cash/CNewCaseOpDlg.h"
#include "app/cash/CashOperationInvoice.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/shell/DocumentPreviewHook.h"
#include "app/shell/PartnerPickerHook.h"
#include "helperfunc/CNumericEdit.h"

#include <QLabel>

// TakeValues runs first, so values the operator has typed survive the FillControls that follows.
// If the picker is cancelled, the partner and the controls stay as they were.
void CNewCaseOpDlg::OnChoosePartner() {
    TakeValues();
    int partnerId = m_operation.partner_id;
    QString partnerName;
    if (!PartnerPickerHook::Choose(*m_doc, this, 0, 1, &partnerId, &partnerName))
        return;
    m_operation.partner_id = partnerId;
    m_partnerName = partnerName;
    FillControls();
    UpdateTotals();
}

// Control(id) is taken to be a QLabel; its text is parsed as a number and cut to a whole number.
qint64 CNewCaseOpDlg::LabelNumber(int id) const {
    return static_cast<qint64>(CNumericEdit::ValueOf(static_cast<QLabel*>(Control(id))->text()));
}

// A number of 0 means no based-on document, and then nothing is previewed.
void CNewCaseOpDlg::OnPreviewBasedOnDocument() {
    const qint64 number = LabelNumber(IdBasedOnLabel);
    if (number != 0)
        DocumentPreviewHook::Show(*m_doc, m_basedOnKind, number, 0, false, this);
}

void CNewCaseOpDlg::OnPreviewInvoice() {
    const qint64 number = LabelNumber(IdInvoiceLabel);
    if (number == 0)
        return;
    // An income's based-on document is a stock note, which tells the invoice's kind.
    const std::optional<int> docType = CashOperationInvoice::DocType(
        *m_doc, m_operation.op_type == 0 ? m_operation.based_on_doc_id : 0, number);
    // When no invoice kind is found, no preview opens.
    if (docType)
        DocumentPreviewHook::Show(*m_doc, 1, number, *docType, false, this);
}
