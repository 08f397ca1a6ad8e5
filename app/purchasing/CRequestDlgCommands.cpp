// Starting new requests, the supplier, the view's menus and its help page.
#include "app/purchasing/CRequestDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/partners/NewPartnerRecord.h"
#include "app/purchasing/ActiveStoreCheck.h"
#include "app/purchasing/RequestNumbering.h"
#include "app/purchasing/RequestPrintOptions.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CommandMenu.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

#include <QLabel>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Passed as the list argument of PartnerPickerHook::ChoosePartner in OnChooseSupplier below; the
// code gives the value no other meaning.
constexpr int RequestSuppliersList = 2;

// The popup of the new-request button; each entry's id goes back through HandleCommand, and the
// text after the tab only shows the Alt+F7 and Ctrl+F7 keys that the key map binds to the same
// ids.
constexpr CommandMenu::Entry RequestNewMenu[] = {
    {CRequestDlg::IdNewWithoutPrices, u"Заявка без доставни цени\tAlt+F7"},
    {CRequestDlg::IdNewWithPrices, u"Заявка с цени\tCtrl+F7"},
};

// PopupBegin and PopupEnd enclose a submenu holding the print language entry; the VAT entry
// follows at the top level, and the check marks of both come from the rules built in
// OnMoreOptionsMenu.
constexpr CommandMenu::Entry RequestMoreOptionsMenu[] = {
    {CommandMenu::PopupBegin, u"Заявките се отпечатват на"},
    {CRequestDlg::IdPrintLanguageBulgarian, u"български език"},
    {CommandMenu::PopupEnd, nullptr},
    {CRequestDlg::IdTogglePrintVAT, u"Отпечатвай и размера на ДДС в заявките с цени"},
};

} // namespace

// Short-circuits: with nothing unsaved it returns true without asking; otherwise only a Yes answer
// lets the changes go.
bool CRequestDlg::MayDiscardChanges() {
    return !HasUnsavedData() || ShowMessageBox(LoadMyString(ProgramString::UnsavedDataWillBeLost),
                                               mb::YesNo | mb::IconWarning) == mb::IdYes;
}

void CRequestDlg::OnNewRequestWithoutPrices() {
    // The right is tested before the discard question, so a user without the right is never asked
    // about unsaved changes.
    if (RefuseWithoutRight(m_doc, UserRight::CreateRequestsWithoutPrices) || !MayDiscardChanges())
        return;
    StartNewRequest(0);
}

// A request with prices needs both the create right and the cost-price right, and both are tested
// before the discard question.
void CRequestDlg::OnNewRequestWithPrices() {
    if (RefuseWithoutRight(m_doc, UserRight::CreateRequestsWithPrices) ||
        RefuseWithoutRight(m_doc, UserRight::CostPrices) || !MayDiscardChanges())
        return;
    StartNewRequest(1);
}

// m_hasPrices must be set before SetupLineColumns, which hides Price and Amount and renames
// Amount's caption by the kind and also empties the line list. m_modified is cleared last, so the
// fresh request has no unsaved changes whatever the earlier steps marked. The number is the
// highest stored one plus one, e.g. 41 gives 42, and its edit becomes writable again.
void CRequestDlg::StartNewRequest(int hasPrices) {
    m_hasPrices = hasPrices;
    m_isNew = 1;
    SetupLineColumns();
    m_date = QDateTime::currentDateTime();
    m_supplier.Reset();
    m_notes.clear();
    m_carrier.clear();
    m_completed = 0;
    m_highestLineNumber = 0;
    m_currency = u"BGN"_s;
    m_preparedBy = CBrinvastelDoc::GetLastAutoCompleteCompName(2);
    m_number = RequestNumbering::GetMaxNumber(m_doc) + 1;
    m_numberEdit->setReadOnly(false);
    UpdateData(false);
    RefreshState();
    UpdateTitle();
    m_modified = false;
}

// The menu is built anew on each call and popped up at the button's bottom-left corner in screen
// coordinates.
void CRequestDlg::OnNewRequestMenu() {
    QMenu* menu = CommandMenu::Build(
        RequestNewMenu, {}, [this](int id) { HandleCommand(id); }, this);
    QWidget* button = Control(IdNewRequestMenu);
    CommandMenu::Popup(menu, button->mapToGlobal(button->rect().bottomLeft()));
}

void CRequestDlg::OnMoreOptionsMenu() {
    CommandMenu::Rules rules;
    // Returns 1 for checked, 0 for unchecked and -1 for any other id; the language entry is always
    // checked because it is the only language the menu offers.
    rules.checkState = [](int id) {
        if (id == IdPrintLanguageBulgarian)
            return 1;
        if (id == IdTogglePrintVAT)
            return RequestPrintOptions::GetOrdersIsPrintingVAT() != 0 ? 1 : 0;
        return -1;
    };
    QMenu* menu = CommandMenu::Build(
        RequestMoreOptionsMenu, rules, [this](int id) { HandleCommand(id); }, this);
    QWidget* button = Control(IdMoreOptions);
    CommandMenu::Popup(menu, button->mapToGlobal(button->rect().bottomLeft()));
}

// Stores 0 as the orders' print language.
void CRequestDlg::OnPrintLanguageBulgarian() {
    RequestPrintOptions::SetOrdersPrintLanguage(0);
}

void CRequestDlg::OnTogglePrintVAT() {
    // Flips the stored setting: 0 becomes 1 and any other value becomes 0.
    RequestPrintOptions::SetOrdersIsPrintingVAT(RequestPrintOptions::GetOrdersIsPrintingVAT() == 0 ? 1 : 0);
}

void CRequestDlg::OnOnlineHelp() {
    UpdateCheck::OpenGuide(u"requests"_s);
}

// Shared by OnChooseSupplier and OnNewSupplier: stores the partner, shows its name, marks the
// request changed and writes the members back to the controls before the refresh.
void CRequestDlg::TakeSupplier(const st_partner& supplier) {
    m_supplier = supplier;
    m_supplierLabel->setText(m_supplier.partner_name);
    MarkModified();
    UpdateData(false);
    RefreshState();
}

void CRequestDlg::OnChooseSupplier() {
    if (!MayChangeRequest() || RefuseWithoutRight(m_doc, UserRight::PartnersModule))
        return;
    // Takes the operator's edits into the members first; TakeSupplier's UpdateData(false) would
    // otherwise overwrite them with the old member values.
    UpdateData(true);
    st_partner supplier;
    // A failed read has been reported; the request keeps its supplier.
    if (!PartnerPickerHook::ChoosePartner(m_doc, this, RequestSuppliersList, m_supplier.partner_id,
                                          &supplier))
        return;
    TakeSupplier(supplier);
}

// Unlike OnChooseSupplier, the partner right is tested here before the store and request rights;
// the new partner starts as a supplier with the default payment method, and a cancelled card
// leaves the request as it was.
void CRequestDlg::OnNewSupplier() {
    if (RefuseWithoutRight(m_doc, UserRight::CreatePartners) || !MayChangeRequest())
        return;
    UpdateData(true);
    st_partner partner;
    partner.Reset();
    partner.partner_is_supplier = 1;
    partner.partner_prefer_payment = CBrinvastelDoc::GetDefaultPaymentMethod();
    if (!AddPartnerThroughCard(m_doc, &partner, this))
        return;
    TakeSupplier(partner);
}
