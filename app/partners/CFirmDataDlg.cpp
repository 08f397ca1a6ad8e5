/*
 * A dialog that shows the firm's own record from the document in a fixed-size form, lets the
 * operator edit it, and stores it back. The constructor builds the form and connects the signals,
 * then LoadFields fills the boxes and keeps a copy of the record in m_loaded. While the VAT check
 * box is on, the VAT number follows the tax id as "BG" plus that id. OnSave first requires the
 * user right, then runs CheckEntries. It builds a fresh record from the boxes and hands it to
 * StoreFirmData together with m_loaded. The dialog is accepted only when that call reports
 * success.
 */
#include "app/partners/CFirmDataDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/FirmDataStore.h"
#include "app/data/UserRight.h"
#include "app/data/VatRateBounds.h"
#include "app/data/records/st_firm_data.h"
#include "app/partners/CBanksDlg.h"
#include "app/partners/TextBox.h"
#include "app/shell/widgets/FormBackground.h"
#include "helperfunc/Bulstat.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A text box under its caption.
QGroupBox* Captioned(const QString& caption, QWidget* field, QWidget* parent) {
    // The layout installed on the box reparents the field into the group box, so the box owns it
    // from here on.
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(field);
    return box;
}

// The identifier as it is checked: without any blanks.
QString WithoutBlanks(const QString& text) {
    QString result = text;
    // Only the plain space character is removed, so "123 456 789" becomes "123456789", while tabs
    // or other blank characters stay in the text.
    result.remove(u' ');
    return result;
}

// Asks whether to go on with an identifier that is not valid; true on Yes.
bool GoOnWithInvalid(const QString& what) {
    // DefButton2 makes No the default answer, so pressing Enter on the warning stops the save
    // instead of letting the identifier through.
    return ShowMessageBox(u"Внимание! Въведеният "_s + what +
                              u" не е валиден български идентификационен номер. Сигурни ли сте, че "
                              u"желаете да продължите?"_s,
                          mb::YesNo | mb::IconWarning | mb::DefButton2) == mb::IdYes;
}

} // namespace

// Each box is created with the dialog as parent and later moved into its group box by Captioned.
// The Latin boxes end up inside m_latinSection, so hiding that widget hides them too.
CFirmDataDlg::CFirmDataDlg(CBrinvastelDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_firmName(NewTextBox(this)),
      m_vatRegistered(new QCheckBox(u"регистрирана по ЗДДС"_s, this)), m_city(NewTextBox(this)),
      m_address(NewTextBox(this)), m_taxId(NewTextBox(this)), m_vatNumber(NewTextBox(this)),
      m_mol(NewTextBox(this)), m_vatRate(new CNumericEdit(this)),
      m_showLatin(new QCheckBox(u"ДАННИ ЗА ИЗПИСВАНЕ НА ЛАТИНИЦА"_s, this)),
      m_latinSection(new QWidget(this)), m_firmNameLat(NewTextBox(this)), m_cityLat(NewTextBox(this)),
      m_addressLat(NewTextBox(this)), m_molLat(NewTextBox(this)),
      m_banks(new QPushButton(u"БАНКОВИ СМЕТКИ"_s, this)), m_save(new QPushButton(u"ЗАПИС"_s, this)),
      m_cancel(new QPushButton(u"ОТКАЗ"_s, this)) {
    setWindowTitle(u"данни на вашата фирма"_s);
    PaintFormBackground(this);

    auto* heading = new QLabel(u"ДАННИ НА ВАШАТА ФИРМА"_s, this);
    heading->setFont(QFont(u"Arial"_s, 13, QFont::Bold));

    // The validator lets the operator type only digits, or leave the box empty. Text set from the
    // stored record is not filtered by it, so CheckEntries still strips blanks before checking.
    m_taxId->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), m_taxId));
    m_taxId->setAlignment(Qt::AlignCenter);
    m_vatNumber->setAlignment(Qt::AlignCenter);
    m_vatRate->SetAllowText(0, 0);
    m_vatRate->SetMaxPrecision(1, 2);
    m_vatRate->SetPrefix(u"ДДС СТАВКА %:"_s, 0, 0);

    auto* main = new QGridLayout;
    main->addWidget(Captioned(u"пълно наименование на фирмата:"_s, m_firmName, this), 0, 0, 1, 2);
    main->addWidget(m_vatRegistered, 1, 0, 1, 2);
    main->addWidget(Captioned(u"населено място:"_s, m_city, this), 2, 0);
    main->addWidget(Captioned(u"данъчен адрес:"_s, m_address, this), 2, 1);
    main->addWidget(Captioned(u"ИН | ЕИК | БУЛСТАТ"_s, m_taxId, this), 3, 0);
    main->addWidget(Captioned(u"ИН по ЗДДС"_s, m_vatNumber, this), 3, 1);
    main->addWidget(Captioned(u"М.О.Л."_s, m_mol, this), 4, 0);
    main->addWidget(m_vatRate, 4, 1, Qt::AlignBottom);

    // The Latin fields sit in a widget of their own so that OnShowLatin can hide or show all of
    // them with one setVisible call.
    auto* latin = new QGridLayout(m_latinSection);
    latin->setContentsMargins(0, 0, 0, 0);
    latin->addWidget(
        Captioned(u"пълно наименование на фирмата, изписано на латиница:"_s, m_firmNameLat, m_latinSection),
        0, 0, 1, 2);
    latin->addWidget(Captioned(u"населено място (латин.):"_s, m_cityLat, m_latinSection), 1, 0);
    latin->addWidget(Captioned(u"адрес (на латиница):"_s, m_addressLat, m_latinSection), 1, 1);
    latin->addWidget(Captioned(u"М.О.Л. (на латиница)"_s, m_molLat, m_latinSection), 2, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_banks);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    // With SetFixedSize the window takes its layout's size hint, so it shrinks or grows when the
    // Latin section is hidden or shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(heading);
    layout->addLayout(main);
    layout->addWidget(m_showLatin);
    layout->addWidget(m_latinSection);
    layout->addLayout(buttons);

    m_save->setDefault(true);
    connect(m_vatRegistered, &QCheckBox::clicked, this, &CFirmDataDlg::OnVatRegisteredClicked);
    connect(m_taxId, &QLineEdit::textEdited, this, &CFirmDataDlg::OnTaxIdEdited);
    connect(m_showLatin, &QCheckBox::clicked, this, &CFirmDataDlg::OnShowLatin);
    connect(m_banks, &QPushButton::clicked, this, &CFirmDataDlg::OnBanks);
    connect(m_save, &QPushButton::clicked, this, &CFirmDataDlg::OnSave);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Nothing sets m_showLatin, so it starts unchecked and this call starts the dialog with the
    // Latin section hidden.
    LoadFields();
    OnShowLatin();
}

// Maps a control id to its box. IdcVatRegistered and IdcShowLatin are check boxes, so like any
// unknown id they give nullptr here and are reached through their own accessors.
CNumericEdit* CFirmDataDlg::Field(int id) const {
    switch (id) {
    case IdcFirmName:
        return m_firmName;
    case IdcCity:
        return m_city;
    case IdcAddress:
        return m_address;
    case IdcTaxId:
        return m_taxId;
    case IdcVatNumber:
        return m_vatNumber;
    case IdcMol:
        return m_mol;
    case IdcVatRate:
        return m_vatRate;
    case IdcFirmNameLat:
        return m_firmNameLat;
    case IdcCityLat:
        return m_cityLat;
    case IdcAddressLat:
        return m_addressLat;
    case IdcMolLat:
        return m_molLat;
    default:
        return nullptr;
    }
}

QPushButton* CFirmDataDlg::Button(int id) const {
    switch (id) {
    case IdcBanks:
        return m_banks;
    case IdOk:
        return m_save;
    case IdCancel:
        return m_cancel;
    default:
        return nullptr;
    }
}

void CFirmDataDlg::LoadFields() {
    st_firm_data firm;
    m_doc.LoadFirmData(&firm);
    // The record as loaded is kept so that OnSave can pass both the old and the new data to
    // StoreFirmData.
    m_loaded = firm;
    m_firmName->setText(firm.firm_name);
    m_vatRegistered->setChecked(firm.vat_registered != 0);
    m_city->setText(firm.city);
    m_address->setText(firm.address);
    m_taxId->setText(firm.tax_id);
    m_vatNumber->setText(firm.bulstat);
    m_mol->setText(firm.mol);
    // The rate is shown with two decimals, so a stored 20 appears as "20.00". m_shownVatRate keeps
    // the stored value next to that text, and OnSave turns the box's text back into a value
    // through it.
    m_vatRate->setText(QString::number(firm.vat_value, 'f', 2));
    m_shownVatRate = ShownFigure(firm.vat_value, m_vatRate->text());
    m_firmNameLat->setText(firm.firm_name_lat);
    m_cityLat->setText(firm.city_lat);
    m_addressLat->setText(firm.address_lat);
    m_molLat->setText(firm.mol_lat);
}

// Unchecking clears the VAT number without asking. Checking fills it only when it is empty and a
// tax id exists: a tax id of 123456789 gives BG123456789.
void CFirmDataDlg::OnVatRegisteredClicked() {
    if (!m_vatRegistered->isChecked())
        m_vatNumber->clear();
    else if (m_vatNumber->text().isEmpty() && !m_taxId->text().isEmpty())
        m_vatNumber->setText(u"BG"_s + m_taxId->text());
}

// textEdited fires only on the operator's typing, not on setText. While the firm is registered,
// each keystroke overwrites any VAT number with "BG" plus the tax id, and an empty tax id empties
// it.
void CFirmDataDlg::OnTaxIdEdited() {
    if (!m_vatRegistered->isChecked())
        return;
    const QString taxId = m_taxId->text();
    m_vatNumber->setText(taxId.isEmpty() ? QString() : u"BG"_s + taxId);
}

void CFirmDataDlg::OnShowLatin() {
    m_latinSection->setVisible(m_showLatin->isChecked());
}

// Opening the bank accounts needs the BankAccounts right. The banks dialog runs modally on the
// same document.
void CFirmDataDlg::OnBanks() {
    if (RefuseWithoutRight(m_doc, UserRight::BankAccounts))
        return;
    CBanksDlg banks(m_doc, this);
    banks.exec();
}

bool CFirmDataDlg::CheckEntries() {
    const bool vatRegistered = m_vatRegistered->isChecked();
    // Name, city and address are always required. The tax id is required only when the firm is not
    // VAT registered, and the VAT number only when it is, so a registered firm with an empty tax
    // id passes this check.
    if (m_firmName->text().isEmpty() || m_city->text().isEmpty() || m_address->text().isEmpty() ||
        (!vatRegistered && m_taxId->text().isEmpty()) || (vatRegistered && m_vatNumber->text().isEmpty())) {
        ShowMessageBox(u"Не сте попълнили всички необходими полета."_s, mb::Ok | mb::IconError);
        return false;
    }
    const double rate = CNumericEdit::ValueOf(m_vatRate->text());
    if (!VatRateBounds::IsValidFirmRate(rate)) {
        ShowMessageBox(u"Указали сте невалидна стойност за ставка по ДДС! Моля, въведете регламентираната в "
                       u"закона ставка, дори и да не сте регистрирани по ЗДДС."_s,
                       mb::Ok | mb::IconError);
        return false;
    }
    const QString taxId = WithoutBlanks(m_taxId->text());
    // An empty id skips the check. A result of 0 counts as invalid, and answering No stops the
    // checks there. The VAT number below is checked the same way with 1 as the second argument.
    if (!taxId.isEmpty() && IsValidBulstat(taxId, 0) == 0 && !GoOnWithInvalid(u"ЕИК / ЕГН"_s))
        return false;
    const QString vatNumber = WithoutBlanks(m_vatNumber->text());
    if (!vatNumber.isEmpty() && IsValidBulstat(vatNumber, 1) == 0 && !GoOnWithInvalid(u"ИН по ЗДДС"_s))
        return false;
    return true;
}

void CFirmDataDlg::OnSave() {
    // Anyone may read the firm's data here; only a user with the right changes them.
    if (RefuseWithoutRight(m_doc, UserRight::FirmData) || !CheckEntries())
        return;
    // The record is built anew from the boxes. Any field of st_firm_data not assigned below keeps
    // its default-constructed value.
    st_firm_data firm;
    firm.firm_name = m_firmName->text();
    firm.city = m_city->text();
    firm.address = m_address->text();
    firm.mol = m_mol->text();
    firm.tax_id = m_taxId->text();
    firm.bulstat = m_vatNumber->text();
    firm.vat_registered = m_vatRegistered->isChecked() ? 1 : 0;
    firm.vat_value = m_shownVatRate.From(m_vatRate->text(), 2);
    firm.firm_name_lat = m_firmNameLat->text();
    firm.city_lat = m_cityLat->text();
    firm.address_lat = m_addressLat->text();
    firm.mol_lat = m_molLat->text();
    bool stored = false;
    {
        // The wait cursor lives only in this block, so it is gone before accept runs.
        const WaitCursor wait;
        stored = StoreFirmData(m_doc, m_loaded, firm);
    }
    // After a reported failure the dialog stays open with the operator's input.
    if (stored)
        accept();
}
