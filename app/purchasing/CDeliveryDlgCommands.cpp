// Starting a new delivery or return and the new-operation menu.
#include "app/purchasing/CDeliveryDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/widgets/CommandMenu.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Asked only when HasUnsavedData reports changes; any answer other than Yes keeps the current
// document as it is.
const QString UnsavedDataQuestion =
    u"В документа има незаписани данни. Ако продължите ще ги загубите. Сигурни ли сте, че желаете да продължите?"_s;

// The text after the tab shows each entry's shortcut, and the key map binds F7 and Shift+F7 to
// these same command ids.
constexpr CommandMenu::Entry NewOperationMenu[] = {
    {CDeliveryDlg::IdNewDelivery, u"Започни нова операция за доставка на стоки\tF7"},
    {CDeliveryDlg::IdNewReturn, u"Върни доставени стоки\tShift+F7"},
};

} // namespace

void CDeliveryDlg::OnNewDelivery() {
    StartNewDocument(false);
}

void CDeliveryDlg::OnNewReturn() {
    StartNewDocument(true);
}

// Resets the view to an empty new document of the given kind. It stops without an active store or
// the create right, and it asks before dropping unsaved data.
void CDeliveryDlg::StartNewDocument(bool isReturn) {
    if (!RequireActiveStore() || RefuseWithoutRight(m_doc, UserRight::CreateDeliveries))
        return;
    if (HasUnsavedData() && ShowMessageBox(UnsavedDataQuestion, mb::YesNo | mb::IconWarning) != mb::IdYes)
        return;

    // A new document is the only state in which lines can be edited or deleted and the number
    // corrected by hand.
    m_isNewDocument = 1;
    m_isReturn = isReturn ? 1 : 0;
    m_lines.ClearRows();
    m_lines.SetLineCounter(0);
    m_firmData.Reset();
    m_doc.LoadFirmData(&m_firmData);
    // The firm's VAT rate becomes this document's rate, shown with two decimals.
    m_vatRate = m_firmData.vat_value;
    m_vatRateText = RoundNumberAsStr(m_vatRate, 2, 2);
    m_supplier.Reset();
    // The proposed number is one past the highest stored delivery number; the save resolves it
    // again under its lock.
    m_docId = GetMaxDeliveryNumber() + 1;
    m_docNumberText = GetDocIDAsString(m_docId, 0);
    m_deliveryDate = m_payDate = QDateTime::currentDateTime();
    m_givenBy.clear();
    m_carrier.clear();
    m_receivedBy = CBrinvastelDoc::GetLastAutoCompleteName(0);
    m_discountPercent = 0;
    m_invoiceNumber.clear();
    m_isPaid = 0;
    m_transportCosts = 0;
    m_paidAmount = 0;
    m_payMethod = PayCash;
    m_vatCharged = 1;
    // UpdateData(false) pushes the reset members into the controls before the lines, controls and
    // title are refreshed.
    UpdateData(false);
    RefreshLines();
    UpdateControls(true);
    UpdateTitle();
}

// A chosen entry goes through HandleCommand, the same path the keys use.
void CDeliveryDlg::OnNewOperationMenu() {
    QMenu* menu = CommandMenu::Build(
        NewOperationMenu, {}, [this](int id) { HandleCommand(id); }, this);
    // Actions are found by object name, which is the command id as text; if none matches, the menu
    // has no default entry.
    if (QAction* first = menu->findChild<QAction*>(QString::number(IdNewDelivery)); first != nullptr)
        CommandMenu::SetDefault(menu, first);
    QWidget* button = Control(IdNewOperationMenu);
    CommandMenu::Popup(menu, button->mapToGlobal(button->rect().bottomLeft()));
}

void CDeliveryDlg::OnHelp() {
    UpdateCheck::OpenGuide(u"deliveries"_s);
}
