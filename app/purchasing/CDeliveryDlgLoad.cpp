// Loading a stored delivery chosen in the document browser.
#include "app/purchasing/CDeliveryDlg.h"
#include "app/purchasing/DeliverySaveStatements.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/purchasing/DeliveryReader.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

using namespace Qt::StringLiterals;

namespace {

// The document browser's mode for listing deliveries, passed as the first field of its options.
constexpr int DeliveriesMode = 0;

} // namespace

// Replaces the view's content with a delivery chosen in the browser. It needs the load right, asks
// before dropping unsaved data, and leaves the view untouched when no delivery is chosen.
void CDeliveryDlg::OnLoadDelivery() {
    if (RefuseWithoutRight(m_doc, UserRight::LoadDeliveries))
        return;
    if (HasUnsavedData() &&
        ShowMessageBox(u"В документа има незаписани данни. Ако продължите ще ги загубите. Сигурни ли сте, че "
                       u"желаете да продължите?"_s,
                       mb::YesNo | mb::IconWarning) != mb::IdYes)
        return;
    const std::optional<ChosenDocument> chosen =
        DocumentBrowserHook::ChooseOne(m_doc, {DeliveriesMode, 0, false, {}}, this);
    if (!chosen)
        return;

    WaitCursor wait;
    // Whether cost prices are read into the lines depends on the cost-prices right.
    const bool showPrices = HasRight(m_doc, UserRight::CostPrices);
    // The view is emptied and repainted before the read, so no line of the previous document
    // remains even when the read fails partway.
    m_lines.ClearRows();
    m_lines.SetLineCounter(0);
    m_givenBy.clear();
    m_receivedBy.clear();
    m_invoiceNumber.clear();
    m_carrier.clear();
    UpdateData(false);
    RefreshLines();
    UpdateControls(true);

    m_docId = chosen->number;
    m_docNumberText = GetDocIDAsString(m_docId, 0);
    m_deliveryDate = chosen->date;
    m_isPaid = 0;
    m_paidAmount = 0;
    // A loaded delivery is not new, so line editing, line deletion and number correction are all
    // off.
    m_isNewDocument = 0;
    // The return flag is cleared here and set again from the stored record after the lines are
    // appended.
    m_isReturn = 0;

    StoredDelivery stored;
    // A failure was reported; the view shows what was read until then.
    DeliveryReader::Read(m_doc, m_docId, m_pricePrecision, showPrices, &stored);
    m_supplier = stored.supplier;
    m_firmData = stored.firm;
    m_vatRate = m_firmData.vat_value;
    m_vatRateText = RoundNumberAsStr(m_vatRate, 2, 2);
    m_givenBy = stored.givenBy;
    m_receivedBy = stored.receivedBy;
    m_payDate = stored.payDate;
    m_discountPercent = stored.discountPercent;
    m_invoiceNumber = stored.invoiceNumber;
    m_carrier = stored.carrier;
    m_transportCosts = stored.transportCosts;
    m_vatCharged = stored.vatCharged;
    for (const st_supply_line_cells& line : stored.lines)
        m_lines.AppendLine(line);
    m_isReturn = stored.isReturn ? 1 : 0;
    // Each load creates a fresh record of what was read, and a save of this stored delivery hands
    // it to DeliverySave.
    m_loaded = std::make_unique<DeliveryLoadedDocument>();
    m_loaded->Keep(m_docId, m_deliveryDate, stored);
    m_loaded->Read(m_doc); // a failure was reported: the save again then finds nothing to write over
    m_paidAmount = CBrinvastelDoc::GetDocumentPaidAmount(m_docId);
    // The paid state follows the amount already paid against this document: any nonzero amount
    // marks it as paid.
    m_isPaid = m_paidAmount != 0 ? 1 : 0;

    UpdateData(false);
    RefreshLines();
    UpdateControls(true);
    m_lineList->setFocus();
    // A line is selected only when the read produced at least one.
    if (m_lines.LineCount() > 0)
        SelectLine(0);
    UpdateTitle();
}
