// Starting a new offer and correcting a new offer's number by hand.
#include "app/purchasing/COffersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/shell/widgets/CommandMenu.h"
#include "app/shell/widgets/DocumentNumberBox.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QLabel>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// The menu's only entry. Its F7 text matches the key map's new-offer key.
constexpr CommandMenu::Entry NewOfferMenuEntries[] = {
    {COffersDlg::IdNewOffer, u"Създаване на нова оферта\tF7"},
};

} // namespace

// Rebuilt on each click and popped up at the bottom-left corner of its button.
void COffersDlg::OnNewOfferMenu() {
    QMenu* menu = CommandMenu::Build(
        NewOfferMenuEntries, {}, [this](int id) { HandleCommand(id); }, this);
    QWidget* button = Control(IdNewOfferMenu);
    CommandMenu::Popup(menu, button->mapToGlobal(button->rect().bottomLeft()));
}

// Needs the right to create offers and the user's consent to drop unsaved data.
void COffersDlg::OnNewOffer() {
    if (RefuseWithoutRight(m_doc, UserRight::CreateOffers) || !MayDropUnsavedData())
        return;
    StartNewOffer();
}

// Resets the document to a blank new offer. The number is one above the highest stored one, so a
// maximum of 41 gives 42. The number box becomes editable. VAT is charged only when the firm is
// VAT registered. The modified flag is cleared directly, so the blank offer counts as unchanged.
void COffersDlg::StartNewOffer() {
    m_discountPercent = 0.0;
    DeleteAllLines();
    m_isNewOffer = 1;
    m_toPerson.clear();
    m_introText.clear();
    m_note.clear();
    m_validityText.clear();
    m_validity = NoValidity;
    m_compiledBy = CBrinvastelDoc::GetLastAutoCompleteCompName(4);
    m_offerNumber = GetMaxOfferNumber() + 1;
    m_numberText = GetDocIDAsString(m_offerNumber, 0);
    m_offerDate = QDateTime::currentDateTime();
    m_numberEdit->setReadOnly(false);
    m_vatCharged = m_doc.IsVATRegistered() == 1 ? 1 : 0;
    m_modified = 0;
    m_customer.Reset();
    RefreshCustomerLabel();
    UpdateData(false);
    UpdateLineButtons();
    ShowVatBox();
    RecalcTotals();
    RefreshNumberLabel();
}

// Only a new offer's number can be corrected. After a yes, the label is swapped for the edit box,
// with its text selected.
void COffersDlg::OnNumberLabelClick() {
    if (m_isNewOffer != 1)
        return;
    if (ShowMessageBox(u"Ръчна корекция на номера на документа?"_s, mb::YesNo | mb::IconWarning,
                       u"Потвърдете"_s) == mb::IdNo)
        return;
    m_numberLabel->hide();
    m_numberEdit->show();
    FocusAndSelectAll(m_numberEdit);
    m_numberEdit->selectAll();
}

// For a new offer, only the digits kept from the edit box are used. The number is then parsed from
// that text.
void COffersDlg::OnNumberChange() {
    UpdateData(true);
    if (m_isNewOffer == 1)
        m_numberText = KeepDocumentNumberDigits(m_numberEdit);
    m_offerNumber = ParseDocID(m_numberText);
    RefreshNumberLabel();
}

// When focus leaves, the edit box is swapped back for the label. Nothing happens when the box is
// already hidden.
void COffersDlg::OnNumberKillFocus() {
    if (!m_numberEdit->isVisible())
        return;
    m_numberEdit->hide();
    m_numberLabel->show();
}
