/*
 * Collects the basic sales and printing preferences as the wizard's last step. initializePage
 * fills the public answer fields from the document's getters and the session profile, limits a few
 * controls to administrators and shows the fields. ReadControls takes them back from the controls.
 * The invoice copy count is kept apart: copiesMode records original only or original plus copies,
 * and the copies answer is worked out from it and the combo only when the step is left.
 */
#include "app/settings/StartupWizardSalesOptionsDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "platform/Profile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Two or more choices of one question, side by side, numbered from 0.
QButtonGroup* AddChoices(QWidget* page, QVBoxLayout* body, const QStringList& captions) {
    auto* group = new QButtonGroup(page);
    auto* row = new QHBoxLayout;
    // Ids follow the captions, so the first choice is 0. ReadControls and ShowValues treat these
    // ids as the option values.
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions[i], page);
        group->addButton(radio, i);
        row->addWidget(radio);
    }
    row->addStretch(1);
    body->addLayout(row);
    return group;
}

// 1 checked, 0 clear: the encoding every yes-or-no answer of this step uses.
int Checked(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

} // namespace

StartupWizardSalesOptionsDlg::StartupWizardSalesOptionsDlg(CBrinvastelDoc& doc, QWidget* parent)
    : StartupWizardPage(u" Настройки, свързани с продажбите"_s, u"Стъпка 4 / 4 "_s, parent), m_doc(doc) {
    AddParagraph(u"С издаването на какъв вид документ отразявате продажбите най-често?"_s);
    m_sellOp = AddChoices(this, Body(),
                          {u"Стокова разписка или приемо-предавателен протокол"_s, u"Издаваме фактура"_s});

    AddParagraph(u"Когато отпечатвате стокова разписка, с какво заглавие да се отпечатва документа?"_s);
    m_title = AddChoices(this, Body(), {u"Стокова разписка"_s, u"Приемо-предавателен протокол"_s});
    m_noPrices = new QCheckBox(u"Отпечатвай без цени"_s, this);
    Body()->addWidget(m_noPrices);

    AddParagraph(u"Когато отпечатвате фактура, колко екземпляра желаете да бъдат отпечатани на принтера?"_s);
    m_copiesMode = new QButtonGroup(this);
    auto* originalOnly = new QRadioButton(u"Само оригинал"_s, this);
    auto* withCopies = new QRadioButton(u"Отпечатвай оригинална фактура + "_s, this);
    m_copiesMode->addButton(originalOnly, 0);
    m_copiesMode->addButton(withCopies, 1);
    m_copies = new QComboBox(this);
    m_copies->addItem(u"1 копие"_s, 1);
    m_copies->addItem(u"2 копия"_s, 2);
    m_copies->addItem(u"3 копия"_s, 3);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(originalOnly);
    copiesRow->addWidget(withCopies);
    copiesRow->addWidget(m_copies);
    copiesRow->addStretch(1);
    Body()->addLayout(copiesRow);

    AddParagraph(u"В кои документи бихте желали да се отпечатват номенклатурните кодове на артикулите?"_s);
    m_codesOnInvoices = new QCheckBox(u"Във фактурите"_s, this);
    m_codesOnStockNotes = new QCheckBox(u"В стоковите разписки"_s, this);
    m_codesOnOffers = new QCheckBox(u"В офертите"_s, this);
    m_codesOnPricelists = new QCheckBox(u"В ценовите листи"_s, this);
    auto* codes = new QGridLayout;
    codes->addWidget(m_codesOnInvoices, 0, 0);
    codes->addWidget(m_codesOnStockNotes, 0, 1);
    codes->addWidget(m_codesOnOffers, 1, 0);
    codes->addWidget(m_codesOnPricelists, 1, 1);
    Body()->addLayout(codes);

    AddParagraph(
        u"Когато продавате артикул (или го изписвате по друг начин) , желаете ли програмата да Ви позволи "
        u"да направите това, ако нямате достатъчна наличност от този артикул?"_s);
    m_sellsOnZero =
        new QCheckBox(u"Да, разреши изписването на артикули, които нямат достатъчна наличност"_s, this);
    Body()->addWidget(m_sellsOnZero);
    Body()->addStretch(1);

    // Picking a count in the combo also selects original plus copies, so choosing a number is
    // enough.
    connect(m_copies, &QComboBox::activated, this, [withCopies] { withCopies->setChecked(true); });
}

QRadioButton* StartupWizardSalesOptionsDlg::Radio(int id) const {
    switch (id) {
    case IdcStockNote:
    case IdcInvoice:
        // Each pair of control ids is consecutive, so subtracting the first id of the pair gives
        // the button id, 0 or 1.
        return qobject_cast<QRadioButton*>(m_sellOp->button(id - IdcStockNote));
    case IdcTitleStockNote:
    case IdcTitleProtocol:
        return qobject_cast<QRadioButton*>(m_title->button(id - IdcTitleStockNote));
    case IdcOriginalOnly:
        return qobject_cast<QRadioButton*>(m_copiesMode->button(0));
    case IdcOriginalAndCopies:
        return qobject_cast<QRadioButton*>(m_copiesMode->button(1));
    default:
        return nullptr;
    }
}

QCheckBox* StartupWizardSalesOptionsDlg::Check(int id) const {
    switch (id) {
    case IdcNoPrices:
        return m_noPrices;
    case IdcCodesOnInvoices:
        return m_codesOnInvoices;
    case IdcCodesOnStockNotes:
        return m_codesOnStockNotes;
    case IdcCodesOnOffers:
        return m_codesOnOffers;
    case IdcCodesOnPricelists:
        return m_codesOnPricelists;
    case IdcSellsOnZero:
        return m_sellsOnZero;
    default:
        return nullptr;
    }
}

QWidget* StartupWizardSalesOptionsDlg::FirstInput() const {
    return m_sellOp->checkedButton();
}

void StartupWizardSalesOptionsDlg::initializePage() {
    sellOp = CBrinvastelDoc::GetDefaultSellOp();
    saleDocTitle = m_doc.GetSaleDocTitleMode();
    noPrices = CBrinvastelDoc::GetNoStockNotePrices();
    // The getters answer whether printing without codes is allowed, so the boxes show the reverse:
    // a getter answer of 0 checks the box, and any other answer clears it.
    codesOnInvoices = CBrinvastelDoc::GetAllowInvoicesWithoutCodes() == 0 ? 1 : 0;
    codesOnStockNotes = CBrinvastelDoc::GetAllowStockNotesWithoutCodes() == 0 ? 1 : 0;
    codesOnOffers = CBrinvastelDoc::GetAllowOffersWithoutCodes() == 0 ? 1 : 0;
    codesOnPricelists = CBrinvastelDoc::GetAllowPricelistsWithoutCodes() == 0 ? 1 : 0;
    sellsOnZero = m_doc.GetSellsOnZero();
    // The combo starts on its first entry; only a print mode from 1 to 3 selects another one.
    m_copies->setCurrentIndex(0);
    const int printMode = Profile::GetInt(Profile::SessionData, OptionKeys::kSellsPrintMode.key,
                                          OptionKeys::kSellsPrintMode.fallback);
    // Print mode 0 means original only and any other value means original plus copies. For
    // example, mode 3 selects the third entry, while mode 5 checks plus copies but leaves the
    // first entry.
    copiesMode = printMode == 0 ? 0 : 1;
    if (printMode >= 1 && printMode <= 3)
        m_copies->setCurrentIndex(printMode - 1);
    // Only administrators may change the title mode and selling without enough stock; for anyone
    // else those controls are disabled and keep their loaded value.
    const bool administrator = m_doc.GetCurrentUser().is_admin != 0;
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_sellsOnZero, Radio(IdcTitleStockNote), Radio(IdcTitleProtocol)})
        control->setEnabled(administrator);
    ShowValues();
}

void StartupWizardSalesOptionsDlg::ReadControls() {
    // Anything but the invoice choice, including no choice at all, reads as 0.
    sellOp = m_sellOp->checkedId() == 1 ? 1 : 0;
    // The title is taken as checkedId, so it is -1 when neither radio is checked, as after a
    // loaded mode with no button.
    saleDocTitle = m_title->checkedId();
    noPrices = Checked(m_noPrices);
    copiesMode = m_copiesMode->checkedId() == 1 ? 1 : 0;
    codesOnInvoices = Checked(m_codesOnInvoices);
    codesOnStockNotes = Checked(m_codesOnStockNotes);
    codesOnOffers = Checked(m_codesOnOffers);
    codesOnPricelists = Checked(m_codesOnPricelists);
    sellsOnZero = Checked(m_sellsOnZero);
}

void StartupWizardSalesOptionsDlg::ShowValues() {
    if (QAbstractButton* radio = m_sellOp->button(sellOp))
        radio->setChecked(true);
    // A value without a button checks nothing, as for the sale document choice above.
    if (QAbstractButton* radio = m_title->button(saleDocTitle))
        radio->setChecked(true);
    m_noPrices->setChecked(noPrices == 1);
    // initializePage sets copiesMode to 0 or 1 before calling this, and ReadControls only ever
    // gives 0 or 1, so the lookup finds a button.
    m_copiesMode->button(copiesMode)->setChecked(true);
    m_codesOnInvoices->setChecked(codesOnInvoices == 1);
    m_codesOnStockNotes->setChecked(codesOnStockNotes == 1);
    m_codesOnOffers->setChecked(codesOnOffers == 1);
    m_codesOnPricelists->setChecked(codesOnPricelists == 1);
    m_sellsOnZero->setChecked(sellsOnZero == 1);
}

void StartupWizardSalesOptionsDlg::OnKillActive() {
    ReadControls();
    // Original only gives 0; otherwise the combo's item data, from 1 to 3, is used, so original
    // plus the second entry gives 2. Answers passes this on as invoice_print_mode.
    copies = copiesMode == 1 ? m_copies->currentData().toInt() : 0;
}
