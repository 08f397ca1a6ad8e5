/*
 * Shows and checks the firm's own data as the wizard's second step. initializePage loads the
 * stored firm record, keeps it as m_loaded and puts it on the controls. The VAT radios and the
 * company identifier box keep the VAT number in step with registration. validatePage demands the
 * required fields and asks for confirmation of identifiers that IsValidBulstat rejects. Handlers
 * first read the controls into the public answer fields and then write them back, so fields and
 * controls agree after each step. Leaving the step compares the answers with m_loaded to set
 * firmDataChanged.
 */
#include "app/settings/StartupWizardFirmDataDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_firm_data.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "helperfunc/Bulstat.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The flag picks SetAllowText's first argument: 1 for the text boxes, 0 for the company identifier
// box.
CNumericEdit* NewBox(QWidget* parent, bool text) {
    auto* box = new CNumericEdit(parent);
    box->SetAllowText(text ? 1 : 0, 0);
    return box;
}

} // namespace

StartupWizardFirmDataDlg::StartupWizardFirmDataDlg(CBrinvastelDoc& doc, QWidget* parent)
    : StartupWizardPage(u" Данни за Вашата фирма"_s, u"Стъпка 2 / 4 "_s, parent), m_doc(doc) {
    AddParagraph(u"Попълнете данните на Вашата фирма. Програмата ще се нуждае от тях, за да Ви ползволи да "
                 u"започнете да издавате документи като фактури, стокови разписки и други..."_s);

    auto* question = new QLabel(u"Регистрирана ли е фирмата по ЗДДС?"_s, this);
    QPalette blue = question->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    question->setPalette(blue);
    m_vatNo = new QRadioButton(u"Не"_s, this);
    m_vatYes = new QRadioButton(u"Да"_s, this);
    // The group keeps No and Yes exclusive and gives them ids 0 and 1.
    auto* vatGroup = new QButtonGroup(this);
    vatGroup->addButton(m_vatNo, 0);
    vatGroup->addButton(m_vatYes, 1);
    auto* vatRow = new QHBoxLayout;
    vatRow->addWidget(question);
    vatRow->addWidget(m_vatNo);
    vatRow->addWidget(m_vatYes);
    vatRow->addStretch(1);
    Body()->addLayout(vatRow);

    m_firmName = NewBox(this, true);
    m_companyId = NewBox(this, false);
    m_vatNumber = NewBox(this, true);
    m_mol = NewBox(this, true);
    m_city = NewBox(this, true);
    m_address = NewBox(this, true);
    auto* nameCaption =
        new QLabel(u"Въведете наименованието на Вашата фирма така, както бихте искали то да се изписва във "
                   u"фактурите и други подобни документи:"_s,
                   this);
    nameCaption->setWordWrap(true);
    Body()->addWidget(nameCaption);
    Body()->addWidget(m_firmName);
    auto* form = new QFormLayout;
    form->addRow(u"ЕИК по БУЛСТАТ:"_s, m_companyId);
    form->addRow(u"ИН по ЗДДС:"_s, m_vatNumber);
    form->addRow(u"МОЛ:"_s, m_mol);
    form->addRow(u"Населено място:"_s, m_city);
    Body()->addLayout(form);
    Body()->addWidget(new QLabel(u"Адрес на фирмата по данъчна регистрация:"_s, this));
    Body()->addWidget(m_address);
    Body()->addStretch(1);

    connect(m_vatNo, &QRadioButton::clicked, this, &StartupWizardFirmDataDlg::OnVatNoClicked);
    connect(m_vatYes, &QRadioButton::clicked, this, &StartupWizardFirmDataDlg::OnVatYesClicked);
    // Only edits of the company identifier reach a handler; the other boxes are read when the step
    // is checked or left.
    connect(m_companyId, &CNumericEdit::textEdited, this, &StartupWizardFirmDataDlg::OnCompanyIdEdited);
}

// Maps a control id to its box; the radio and question ids give null.
CNumericEdit* StartupWizardFirmDataDlg::Field(int id) const {
    switch (id) {
    case IdcFirmName:
        return m_firmName;
    case IdcCompanyId:
        return m_companyId;
    case IdcVatNumber:
        return m_vatNumber;
    case IdcMol:
        return m_mol;
    case IdcCity:
        return m_city;
    case IdcAddress:
        return m_address;
    default:
        return nullptr;
    }
}

QRadioButton* StartupWizardFirmDataDlg::Radio(int id) const {
    return id == IdcVatNo ? m_vatNo : id == IdcVatYes ? m_vatYes : nullptr;
}

QWidget* StartupWizardFirmDataDlg::FirstInput() const {
    return m_firmName;
}

void StartupWizardFirmDataDlg::initializePage() {
    st_firm_data firm;
    // The record's tax_id is shown as the company identifier and its bulstat as the VAT number.
    m_doc.LoadFirmData(&firm);
    m_loaded = {firm.firm_name, firm.tax_id,  firm.bulstat,       firm.mol,
                firm.city,      firm.address, firm.vat_registered};
    // The working answers start equal to m_loaded, so leaving the step untouched leaves
    // firmDataChanged at 0.
    firmName = m_loaded.firmName;
    companyId = m_loaded.companyId;
    vatNumber = m_loaded.vatNumber;
    mol = m_loaded.mol;
    city = m_loaded.city;
    address = m_loaded.address;
    vatRegistered = m_loaded.vatRegistered;
    ShowValues();
    // RefreshControls reads the controls straight back. A stored vat_registered other than 0 or 1,
    // say 2, therefore shows as No and reads as 0, while m_loaded keeps 2, so leaving the step
    // sets firmDataChanged.
    RefreshControls();
}

StartupWizardFirmDataDlg::Values StartupWizardFirmDataDlg::Current() const {
    return {firmName, companyId, vatNumber, mol, city, address, vatRegistered};
}

void StartupWizardFirmDataDlg::ReadControls() {
    firmName = m_firmName->text();
    companyId = m_companyId->text();
    vatNumber = m_vatNumber->text();
    mol = m_mol->text();
    city = m_city->text();
    address = m_address->text();
    vatRegistered = m_vatYes->isChecked() ? 1 : 0;
}

void StartupWizardFirmDataDlg::ShowValues() {
    m_firmName->setText(firmName);
    m_companyId->setText(companyId);
    m_vatNumber->setText(vatNumber);
    m_mol->setText(mol);
    m_city->setText(city);
    m_address->setText(address);
    (vatRegistered == 1 ? m_vatYes : m_vatNo)->setChecked(true);
}

void StartupWizardFirmDataDlg::RefreshControls() {
    // Reading first keeps what the operator typed, because ShowValues below rewrites every control
    // from the fields.
    ReadControls();
    // While No is checked, the VAT number stays visible but cannot be typed.
    m_vatNumber->setReadOnly(vatRegistered == 0);
    ShowValues();
    // Without the FirmData right every control, radios included, is disabled; the operator can see
    // the data but not edit it.
    const bool mayChange = HasRight(m_doc, UserRight::FirmData);
    for (QWidget* control : std::initializer_list<QWidget*>{m_vatNo, m_vatYes, m_firmName, m_companyId,
                                                            m_vatNumber, m_mol, m_city, m_address})
        control->setEnabled(mayChange);
}

void StartupWizardFirmDataDlg::OnVatNoClicked() {
    ReadControls();
    // A typed number is removed only after confirmation; with an empty number, No needs no
    // question.
    if (!vatNumber.isEmpty()) {
        if (ShowMessageBox(u"При деактивиране на регистрацията по ЗДДС програмата ще премахне и ДДС номера, "
                           u"който сте попълнили.\n\nПотвърждавате ли това?"_s,
                           mb::YesNo | mb::IconWarning) != mb::IdYes) {
            // If the operator refuses, vatRegistered goes back to 1 and ShowValues re-checks Yes.
            // The early return skips RefreshControls, so the number box stays editable as before.
            vatRegistered = 1;
            ShowValues();
            return;
        }
        vatNumber.clear();
        ShowValues();
    }
    RefreshControls();
}

void StartupWizardFirmDataDlg::OnVatYesClicked() {
    ReadControls();
    // ReadControls has just picked up the checked Yes, so any typed VAT number is replaced by the
    // derived one. For example, company identifier 123456789 gives BG123456789.
    if (vatRegistered == 1)
        DeriveVatNumber();
    ShowValues();
    RefreshControls();
}

void StartupWizardFirmDataDlg::OnCompanyIdEdited() {
    ReadControls();
    if (vatRegistered == 1) {
        DeriveVatNumber();
        // Only the VAT number box is rewritten, so the identifier box being typed in is left as
        // the operator has it.
        m_vatNumber->setText(vatNumber);
    }
}

void StartupWizardFirmDataDlg::DeriveVatNumber() {
    // An empty identifier gives an empty number rather than a bare BG.
    vatNumber = companyId.isEmpty() ? QString() : u"BG"_s + companyId;
}

bool StartupWizardFirmDataDlg::validatePage() {
    ReadControls();
    // MOL is never required, and the VAT number is required only while Yes is checked.
    if (firmName.isEmpty() || companyId.isEmpty() || city.isEmpty() || address.isEmpty() ||
        (vatRegistered == 1 && vatNumber.isEmpty())) {
        ShowMessageBox(
            u"Не сте попълнили някои от задължителните реквизити.\n\nЗа да продължите към следващата "
            u"стъпка, попълнете пропуснатата информация."_s,
            mb::Ok | mb::IconError);
        return false;
    }
    // IsValidBulstat gets 0 for the company identifier and 1 for the VAT number below. Any result
    // other than 1 asks for confirmation, and only an answer other than Yes keeps the step, with
    // the box selected.
    if (IsValidBulstat(companyId, 0) != 1 &&
        ShowMessageBox(u"Въведеният ЕИК по БУЛСТАТ не е валиден. Сигурни ли сте?"_s,
                       mb::YesNo | mb::IconWarning, u"Невалиден ЕИК"_s) != mb::IdYes) {
        FocusAndSelectAll(m_companyId);
        return false;
    }
    // A present VAT number is checked whatever the registration answer.
    if (!vatNumber.isEmpty() && IsValidBulstat(vatNumber, 1) != 1 &&
        ShowMessageBox(u"Въведеният ДДС номер не е валиден български ИН по ЗДДС. Сигурни ли сте?"_s,
                       mb::YesNo | mb::IconWarning, u"Невалиден ИН по ЗДДС"_s) != mb::IdYes) {
        FocusAndSelectAll(m_vatNumber);
        return false;
    }
    return true;
}

void StartupWizardFirmDataDlg::OnKillActive() {
    ReadControls();
    // The flag is never reset, so changing a value, leaving, then changing it back and leaving
    // again still leaves it at 1.
    if (!(Current() == m_loaded))
        firmDataChanged = 1;
}
