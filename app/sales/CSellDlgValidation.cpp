/*
 * Connects the sale dialog to SaleValidation. ValidationInput copies the dialog's members and the
 * current total into a SaleValidationInput. ValidateDocument runs the checks on that input through
 * hooks that call back into the dialog to choose a client, edit the partner card, show balloons
 * and renumber. Afterwards it copies back the number and partner the validator may have changed,
 * and takes the built document. The number-taken and materials checks pass the dialog's document
 * to SaleValidation's static helpers.
 */
#include "app/partners/CNewContragentDlg.h"
#include "app/sales/CSellDlg.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleValidation.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"

#include <QLabel>
#include <QPointer>

// Takes a snapshot of the dialog's members. The total comes from GetTotal at the moment of the
// call, so a change made later is not seen until the input is rebuilt.
SaleValidationInput CSellDlg::ValidationInput() const {
    SaleValidationInput in;
    in.kind = m_docType;
    // Any nonzero m_isNew counts as a new document.
    in.isNew = m_isNew != 0;
    in.docId = m_docId;
    in.docDate = m_docDate;
    in.payDate = m_payDate;
    in.taxEventDate = m_taxEventDate;
    in.recvDate = m_recvDate;
    in.toInvoiceId = m_toInvoiceId;
    in.toInvoiceDate = m_toInvoiceDate;
    in.stockNoteInvoiceId = m_stockNoteInvoiceId;
    in.partner = m_partner;
    in.firm = m_firm;
    in.bankAccount = m_bankAccount;
    in.givenBy = m_givenBy;
    in.receivedBy = m_receivedBy;
    in.compiledBy = m_compiledBy;
    in.transportedBy = m_transportedBy;
    in.osnovanie = m_osnovanie;
    in.place = m_place;
    in.object = m_object;
    in.newVehicle = m_newVehicle;
    in.vatReason = m_vatReason;
    in.amountInWords = m_amountInWords;
    in.discountPercent = m_discountPercent;
    in.paidAmount = m_paidAmount;
    in.payBy = m_payBy;
    in.pricePrecision = m_pricePrecision;
    in.costPrecision = m_costPrecision;
    in.sellsOnZero = m_sellsOnZero;
    in.total = GetTotal();
    return in;
}

int CSellDlg::ValidateDocument() {
    // Drops the document a previous run left. After the checks, m_pSellDoc is set again from the
    // validator whatever the result.
    m_pSellDoc.reset();
    // Pulls the view into the members, formats the number from m_docId and pushes it back. The
    // number box then shows the formatted number before the checks read anything.
    UpdateData(true);
    m_docNumberText = GetDocIDAsString(m_docId, 0);
    UpdateData(false);

    SaleValidationHooks hooks;
    // Returning false tells the validator that no client was picked. On success the input is
    // rebuilt, so the validator goes on with the newly chosen partner and current fields.
    hooks.chooseClient = [this](SaleValidationInput* input) {
        OnChooseClient();
        if (m_partner.partner_name.isEmpty())
            return false;
        // The checks run again from the start on what the view now holds.
        UpdateData(true);
        m_docNumberText = GetDocIDAsString(m_docId, 0);
        UpdateData(false);
        *input = ValidationInput();
        return true;
    };
    // The card edits the validator's partner in place. Only an accepted card reports true.
    hooks.editPartnerCard = [this](st_partner* partner) {
        CNewContragentDlg card(&m_doc, partner, 0, 1, this);
        return card.exec() == QDialog::Accepted;
    };
    hooks.showClientName = [this](const QString& name) {
        m_clientLabel->setText(name);
        m_clientLabel->setCursor(Qt::PointingHandCursor);
    };
    hooks.showBalloon = [this](const SaleValidationBalloon& balloon) {
        // The compiled-by case points at its own box. Every other balloon points at the
        // received-by box.
        QWidget* edit =
            balloon.edit == SaleValidationBalloon::Edit::CompiledBy ? m_compiledByEdit : m_receivedByEdit;
        ShowBalloonAtWindow(balloon.title, balloon.text, QPointer<QWidget>(edit));
        if (balloon.moveFocus)
            FocusAndSelectAll(edit);
    };
    // Keeps the member, the number box and the window title in step when the validator assigns
    // another number.
    hooks.numberChanged = [this](qint64 number) {
        m_docId = number;
        m_docNumberText = GetDocIDAsString(number, 0);
        m_docNumberEdit->setText(m_docNumberText);
        UpdateTitle();
    };

    SaleValidationInput input = ValidationInput();
    SaleValidation validation(m_doc, m_lines, std::move(hooks));
    // Validate may rewrite docId and partner in the input. These are copied back below whatever
    // the result.
    const int result = validation.Validate(&input);
    m_docId = input.docId;
    m_docNumberText = GetDocIDAsString(m_docId, 0);
    m_partner = input.partner;
    m_pSellDoc = validation.TakeDocument();
    return result;
}

// Looks in the invoice numbering of the dialog's document. The stock note and proforma versions
// below differ only in the kind they pass.
bool CSellDlg::IsInvoiceNumberTaken(const QString& number, bool* ok) {
    return SaleValidation::IsNumberTaken(m_doc, SaleKind::Invoice, number, ok);
}

bool CSellDlg::IsStockNoteNumberTaken(const QString& number, bool* ok) {
    return SaleValidation::IsNumberTaken(m_doc, SaleKind::StockNote, number, ok);
}

bool CSellDlg::IsProformaNumberTaken(const QString& number, bool* ok) {
    return SaleValidation::IsNumberTaken(m_doc, SaleKind::Proforma, number, ok);
}

// Passes the service code and the line quantity to SaleValidation, which does the materials check.
bool CSellDlg::HasMaterialsForService(const QString& code, double lineQuantity, bool* ok) {
    return SaleValidation::HasMaterialsForService(m_doc, code, lineQuantity, ok);
}
