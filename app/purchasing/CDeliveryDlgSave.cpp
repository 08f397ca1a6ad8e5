// The delivery view's save: F9 checks the delivery, builds the document from the lines, takes the
// deliveries' save lock and stores it with its stock in one transaction, then offers the next step.
// A stored delivery saved again changes its header and copies only.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSaveLock.h"
#include "app/data/UserRight.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/purchasing/CDeliveryDlg.h"
#include "app/purchasing/DeliveryDocumentBuilder.h"
#include "app/purchasing/DeliveryLineAdding.h"
#include "app/purchasing/DeliveryNumbering.h"
#include "app/purchasing/DeliverySave.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/SaveLockWaitBox.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/TaskDialog.h"
#include "platform/WaitCursor.h"

#include <QPointer>

using namespace Qt::StringLiterals;

qint64 CDeliveryDlg::GetMaxDeliveryNumber() {
    return DeliveryNumbering::GetMaxDeliveryNumber(m_doc);
}

void CDeliveryDlg::OnSave() {
    if (SaveDelivery() == 0)
        return;
    TaskDialog dialog;
    dialog.SetTitle(u"Запис"_s);
    dialog.SetMainInstruction(u"Операцията е съхранена"_s);
    dialog.SetContent(u"Доставката беше съхранена успешно. Как желаете да продължите?"_s);
    dialog.SetIcon(mb::IconInformation);
    dialog.SetCommonButtons(TaskDialog::CancelButton);
    dialog.AddCommandLink(int(ProgramString::PrintGoodsReceipt),
                          LoadMyString(ProgramString::PrintGoodsReceipt));
    dialog.AddCommandLink(int(ProgramString::StartNewDelivery),
                          LoadMyString(ProgramString::StartNewDelivery));
    dialog.SetDefaultLink(int(ProgramString::PrintGoodsReceipt));
    switch (dialog.DoModal(this)) {
    case int(ProgramString::PrintGoodsReceipt):
        OnPrintCommand();
        break;
    case int(ProgramString::StartNewDelivery):
        OnNewDelivery();
        break;
    default:
        break;
    }
}

int CDeliveryDlg::SaveDelivery() {
    if (!RequireActiveStore())
        return 0;
    if (RefuseWithoutRight(m_doc,
                           m_isNewDocument == 1 ? UserRight::CreateDeliveries : UserRight::EditDeliveries))
        return 0;
    // A line follows its item: a code the item's card gave it since the line was taken is the line's.
    FollowItemRows();
    if (BuildDocument(true) == 0 || !m_document)
        return 0;

    // The lock is taken once the operator has answered every question of the checks.
    DocumentSaveLock lock(CBrinvastelDoc::GetDBFolder(0), DeliverySave::LockFileName());
    if (!SaveLockWaitBox(this, u"Друго работно място записва в базата данни.\nМОЛЯ, ИЗЧАКАЙТЕ..."_s)
             .Take(lock))
        return 0;
    if (m_isNewDocument == 1) {
        // Another station may have stored the number while the lock was awaited.
        qint64 number = m_docId;
        if (!DeliveryNumbering::ResolveNewNumber(m_doc, &number))
            return 0;
        if (number != m_docId) {
            m_docId = number;
            m_document->doc_id = number;
            m_docNumberText = GetDocIDAsString(number, 0);
            UpdateData(false);
            UpdateTitle();
        }
    }

    DeliverySaveInput input;
    input.document = m_document.get();
    input.isNew = m_isNewDocument == 1;
    input.invoiceNumber = m_invoiceNumber;
    input.sum = m_totals.Sum();
    input.discountSum = m_totals.DiscountSum();
    input.vatAmount = m_totals.VATAmount();
    input.total = m_totals.Total();
    input.transportCosts = m_transportCosts;
    input.vatRate = m_vatRate;
    input.vatCharged = m_vatCharged == 1;
    input.storeId = m_doc.GetActiveStore().id;
    // A new delivery has nothing loaded; a stored one without a load kept is read at the save.
    input.loaded = input.isNew ? nullptr : m_loaded.get();
    {
        const WaitCursor wait;
        const bool stored = DeliverySave::Store(m_doc, input);
        FollowItemRows(); // the codes the lines were stored under
        if (!stored)
            return 0; // reported and undone: the delivery stays on screen unsaved
    }
    lock.Release();
    KeepSavedDelivery(input);
    m_isNewDocument = 0;
    UpdateControls(false);
    UpdateTitle();
    return 1;
}

void CDeliveryDlg::KeepSavedDelivery(const DeliverySaveInput& input) {
    if (input.isNew || !m_loaded)
        m_loaded = std::make_unique<DeliveryLoadedDocument>();
    // a failure was reported: the next save again finds nothing to write over
    m_loaded->KeepSaved(m_doc, input);
}

int CDeliveryDlg::BuildDocument(bool forSave) {
    m_document.reset();
    UpdateData(true);
    m_docId = ParseDocID(m_docNumberText);
    if (m_lines.LineCount() == 0) {
        ShowMessageBox(u"Добавете поне един артикул към документа."_s, mb::Ok | mb::IconInformation,
                       u"Добавете артикул"_s);
        return 0;
    }
    // A new document either takes goods in or gives them back, never both.
    if (m_isNewDocument == 1 && DeliveryLineAdding::MixesSigns(m_lines, 0, m_isReturn == 1)) {
        ShowMessageBox(DeliveryLineAdding::MixedSignsMessage(), mb::Ok | mb::IconError);
        return 0;
    }
    if (m_supplier.partner_id == 0 || m_supplier.partner_name.isEmpty()) {
        OnChooseSupplier();
        if (m_supplier.partner_id == 0) {
            ShowMessageBox(u"Моля, изберете доставчик."_s, mb::Ok | mb::IconInformation,
                           u"Изберете доставчик"_s);
            return 0;
        }
    }
    if (m_discountPercent > 100.0) {
        ShowBalloonAtWindow(u"Невалидна остъпка"_s, u"Размерът на отстъпката не може да надвишава 100%."_s,
                            QPointer<QWidget>(m_discountEdit));
        FocusAndSelectAll(m_discountEdit);
        return 0;
    }
    if (m_givenBy.isEmpty() && CBrinvastelDoc::GetWarnOnMissingSupplyName() == 1 &&
        ShowMessageBox(
            u"Не е въведено името на лицето, което е предало стоките. Желаете ли да го въведете преди "
            u"да запишете операцията?\n\n(ако желаете, можете да изключите това предупреждение по "
            u"всяко време от менюто \"Настройки\")"_s,
            mb::YesNo | mb::IconWarning) == mb::IdYes) {
        FocusAndSelectAll(m_givenByEdit);
        return 0;
    }
    // A number already stored gives way to the next free one; a failed lookup stops the save.
    if (m_isNewDocument == 1 && !DeliveryNumbering::ResolveNewNumber(m_doc, &m_docId))
        return 0;
    m_docNumberText = GetDocIDAsString(m_docId, 0);
    UpdateData(false);
    UpdateTitle();

    DeliveryDocumentHeader header;
    header.docId = m_docId;
    header.date = m_deliveryDate;
    header.payDate = m_payDate;
    header.discountPercent = m_discountPercent;
    header.supplier = m_supplier;
    header.firm = m_firmData;
    header.givenBy = m_givenBy;
    header.receivedBy = m_receivedBy;
    header.carrier = m_carrier;
    header.pricePrecision = m_pricePrecision;
    header.vatRate = m_vatRate;
    header.vatAmount = m_totals.VATAmount();
    header.linesWritten = !forSave || m_isNewDocument == 1;
    m_document = BuildDeliveryDocument(m_doc, header, m_lines);
    return m_document ? 1 : 0;
}
