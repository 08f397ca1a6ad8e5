/*
 * Shows nine further texts of a partner record in three groups (bank account, Latin-script data,
 * web site) and keeps a confirmed copy of them in the public strings. The constructor copies the
 * record's texts into those strings and from there into the boxes, so the record itself is only
 * read. OnOK runs the storable-text check over every box, then copies the boxes back into the
 * strings and accepts. CopyInto writes the strings into whatever record the caller passes, so it
 * belongs after Accepted.
 */
#include "app/partners/CPartnerLatDataDlg.h"

#include "app/data/records/st_partner.h"
#include "app/partners/TextBox.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/StorableTextCheck.h"
#include "helperfunc/CNumericEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The strings are set from the record before the body runs, and the boxes are filled from them at
// its end, so after Rejected the strings still hold the record's values.
CPartnerLatDataDlg::CPartnerLatDataDlg(const st_partner& partner, QWidget* parent)
    : QDialog(parent), m_strNameLat(partner.partner_name_lat), m_strCityLat(partner.partner_city_lat),
      m_strAddressLat(partner.partner_address_lat), m_strMolLat(partner.partner_mol_lat),
      m_strBankName(partner.partner_bank_name), m_strBankCode(partner.partner_bank_code),
      m_strBankAcc(partner.partner_bank_acc), m_strBankBranch(partner.partner_bank_branch),
      m_strUrl(partner.partner_url), m_nameLat(NewTextBox(this)), m_cityLat(NewTextBox(this)),
      m_addressLat(NewTextBox(this)), m_molLat(NewTextBox(this)), m_bankName(NewTextBox(this)),
      m_bankAcc(NewTextBox(this)), m_bankCode(NewTextBox(this)), m_bankBranch(NewTextBox(this)),
      m_url(NewTextBox(this)) {
    setWindowTitle(u"допълнителни данни за контрагента"_s);
    PaintFormBackground(this);

    // Each group owns a form layout of caption and box rows; the order of the rows here, not the
    // order of the members, sets what the dialog shows from top to bottom.
    auto* bank = new QGroupBox(u"банкова сметка"_s, this);
    auto* bankForm = new QFormLayout(bank);
    bankForm->addRow(u"наименование на банката:"_s, m_bankName);
    bankForm->addRow(u"IBAN"_s, m_bankAcc);
    bankForm->addRow(u"BIC код на банката"_s, m_bankCode);
    bankForm->addRow(u"клон | адрес на банката"_s, m_bankBranch);

    auto* latin = new QGroupBox(u"данни на контрагента, изписани на латиница"_s, this);
    auto* latinForm = new QFormLayout(latin);
    latinForm->addRow(u"наименование:"_s, m_nameLat);
    latinForm->addRow(u"населено място:"_s, m_cityLat);
    latinForm->addRow(u"данъчен адрес:"_s, m_addressLat);
    latinForm->addRow(u"МОЛ:"_s, m_molLat);

    auto* site = new QGroupBox(u"уебсайт:"_s, this);
    (new QVBoxLayout(site))->addWidget(m_url);

    auto* ok = new QPushButton(u"OK"_s, this);
    auto* cancel = new QPushButton(u"отказ"_s, this);
    // As the default button, OK is pressed by Enter in any box, so Enter goes through OnOK and its
    // check rather than closing the dialog directly.
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bank);
    layout->addWidget(latin);
    layout->addWidget(site);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    // The boxes are filled from the members, not straight from the record, so an unchanged OK puts
    // exactly the loaded texts back through CopyInto.
    m_nameLat->setText(m_strNameLat);
    m_cityLat->setText(m_strCityLat);
    m_addressLat->setText(m_strAddressLat);
    m_molLat->setText(m_strMolLat);
    m_bankName->setText(m_strBankName);
    m_bankAcc->setText(m_strBankAcc);
    m_bankCode->setText(m_strBankCode);
    m_bankBranch->setText(m_strBankBranch);
    m_url->setText(m_strUrl);

    connect(ok, &QPushButton::clicked, this, &CPartnerLatDataDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Maps a number of the Control enum to its box; any other number gives nullptr.
CNumericEdit* CPartnerLatDataDlg::Field(int id) const {
    switch (id) {
    case IdcBankName:
        return m_bankName;
    case IdcBankAcc:
        return m_bankAcc;
    case IdcBankCode:
        return m_bankCode;
    case IdcBankBranch:
        return m_bankBranch;
    case IdcNameLat:
        return m_nameLat;
    case IdcCityLat:
        return m_cityLat;
    case IdcAddressLat:
        return m_addressLat;
    case IdcMolLat:
        return m_molLat;
    case IdcUrl:
        return m_url;
    default:
        return nullptr;
    }
}

void CPartnerLatDataDlg::OnOK() {
    // A text the database cannot hold is pointed at here, where the operator can still correct it.
    if (!CheckStorableTexts({{m_bankName, m_bankName->text()},
                             {m_bankAcc, m_bankAcc->text()},
                             {m_bankCode, m_bankCode->text()},
                             {m_bankBranch, m_bankBranch->text()},
                             {m_nameLat, m_nameLat->text()},
                             {m_cityLat, m_cityLat->text()},
                             {m_addressLat, m_addressLat->text()},
                             {m_molLat, m_molLat->text()},
                             {m_url, m_url->text()}}))
        return;
    // The strings are replaced only after every text passed the check, so a refused OK keeps the
    // earlier values and leaves the dialog open for correction.
    m_strNameLat = m_nameLat->text();
    m_strCityLat = m_cityLat->text();
    m_strAddressLat = m_addressLat->text();
    m_strMolLat = m_molLat->text();
    m_strBankName = m_bankName->text();
    m_strBankCode = m_bankCode->text();
    m_strBankAcc = m_bankAcc->text();
    m_strBankBranch = m_bankBranch->text();
    m_strUrl = m_url->text();
    accept();
}

// Writes the strings as they stand: before a successful OnOK they are the texts the constructor
// read, so the record would get back its own values.
void CPartnerLatDataDlg::CopyInto(st_partner& partner) const {
    partner.partner_name_lat = m_strNameLat;
    partner.partner_city_lat = m_strCityLat;
    partner.partner_address_lat = m_strAddressLat;
    partner.partner_mol_lat = m_strMolLat;
    partner.partner_bank_name = m_strBankName;
    partner.partner_bank_code = m_strBankCode;
    partner.partner_bank_acc = m_strBankAcc;
    partner.partner_bank_branch = m_strBankBranch;
    partner.partner_url = m_strUrl;
}
