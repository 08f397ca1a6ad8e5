/*
 * Collects the usual payment method and the firm's main bank account as the wizard's third step.
 * initializePage reads the stored default method and one account from the banks table, shows them
 * and remembers the account's three texts. validatePage insists on a complete account when the
 * method involves a bank. OnKillActive flags bankDataChanged when those texts differ from what was
 * loaded. The radio ids in m_method, 0 to 3, are the paymentMethod values themselves.
 */
#include "app/settings/StartupWizardPaymentsDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/UserRight.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

StartupWizardPaymentsDlg::StartupWizardPaymentsDlg(CBrinvastelDoc& doc, QWidget* parent)
    : StartupWizardPage(u" Настройки, свързани с плащанията при продажба"_s, u"Стъпка 3 / 4 "_s, parent),
      m_doc(doc) {
    AddParagraph(u"По какъв начин плащат клиентите Ви най-често?"_s);
    m_method = new QButtonGroup(this);
    const QString methods[] = {u"В брой"_s, u"По банкова сметка"_s, u"Наложен платеж чрез ППП"_s,
                               u"С карта"_s};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(methods[i], this);
        m_method->addButton(radio, i);
        Body()->addWidget(radio);
    }
    AddParagraph(
        u"Забележка: Опцията, избрана по-горе ще определи с какъв начин на плащане по подразбиране ще "
        u"бъдат създавани новите контрагенти. Винаги можете да промените плащането за конкретна продажба "
        u"или за конкретен контрагент."_s);
    AddParagraph(
        u"Ако получавате плащания по банкова сметка, въведете основната сметка, която бихте желали "
        u"програмата да избира автоматично и да отпечатва във фактурите, когато извършвате продажба с "
        u"плащане по банков път."_s);
    m_bankName = new CNumericEdit(this);
    m_iban = new CNumericEdit(this);
    m_bic = new CNumericEdit(this);
    for (CNumericEdit* box : {m_bankName, m_iban, m_bic})
        box->SetAllowText(1, 0);
    AddParagraph(u"Въведете името на банката, в която е Вашата основна сметка:"_s);
    Body()->addWidget(m_bankName);
    auto* form = new QFormLayout;
    form->addRow(u"IBAN"_s, m_iban);
    form->addRow(u"BIC"_s, m_bic);
    Body()->addLayout(form);
    Body()->addStretch(1);
}

CNumericEdit* StartupWizardPaymentsDlg::Field(int id) const {
    return id == IdcBankName ? m_bankName : id == IdcIban ? m_iban : id == IdcBic ? m_bic : nullptr;
}

QRadioButton* StartupWizardPaymentsDlg::Radio(int id) const {
    // The control ids from IdcCash to IdcCard are consecutive, so 1438 maps to button 2, cash on
    // delivery. Other ids give null.
    return qobject_cast<QRadioButton*>(m_method->button(id - IdcCash));
}

QWidget* StartupWizardPaymentsDlg::FirstInput() const {
    // Null while no method is checked, for example when the stored default has no button; the
    // wizard then moves focus nowhere.
    return m_method->checkedButton();
}

void StartupWizardPaymentsDlg::initializePage() {
    // Without the BankAccounts right the account boxes are disabled but still loaded and shown;
    // the method radios stay enabled.
    const bool mayEditAccounts = HasRight(m_doc, UserRight::BankAccounts);
    for (CNumericEdit* box : {m_bankName, m_iban, m_bic})
        box->setEnabled(mayEditAccounts);
    // ShowValues checks no radio for a stored method outside 0 to 3.
    paymentMethod = CBrinvastelDoc::GetDefaultPaymentMethod();
    LoadBankAccount();
    ShowValues();
    // Only the three texts are remembered, so changing the method alone never sets
    // bankDataChanged.
    m_loadedName = bankName;
    m_loadedIban = iban;
    m_loadedBic = bic;
}

// The default visible account, else the newest visible one; a failed query is reported and leaves
// the fields empty.
void StartupWizardPaymentsDlg::LoadBankAccount() {
    static const QByteArray kQueries[] = {
        QByteArrayLiteral(
            "SELECT id, name, code, acc FROM banks WHERE defacc = '1' AND hidden = '0' LIMIT 0,1;"),
        QByteArrayLiteral(
            "SELECT id, name, code, acc FROM banks WHERE hidden = '0' ORDER BY id DESC LIMIT 0,1;"),
    };
    // The second query runs only when the first returned no row. A failed query ends the search at
    // once, and the fallback is not tried.
    for (const QByteArray& query : kQueries) {
        SqlTable table;
        if (!SqlGateway::Query(m_doc.GetDB(1), query, &table))
            return;
        if (table.rows() > 0) {
            // Reads row 1, with columns in SELECT order. The code column becomes the BIC and acc
            // the IBAN.
            bankId = table.toInt(1, 0);
            bankName = table.text(1, 1);
            bic = table.text(1, 2);
            iban = table.text(1, 3);
            return;
        }
    }
}

void StartupWizardPaymentsDlg::ReadControls() {
    // checkedId is -1 while no radio is checked.
    paymentMethod = m_method->checkedId();
    bankName = m_bankName->text();
    iban = m_iban->text();
    bic = m_bic->text();
}

void StartupWizardPaymentsDlg::ShowValues() {
    if (QAbstractButton* radio = m_method->button(paymentMethod))
        radio->setChecked(true);
    m_bankName->setText(bankName);
    m_iban->setText(iban);
    m_bic->setText(bic);
}

bool StartupWizardPaymentsDlg::validatePage() {
    ReadControls();
    // Methods 1 (bank account) and 2 (cash on delivery) need name, IBAN and BIC all filled. Cash
    // or card passes even with all three empty.
    if ((paymentMethod == 1 || paymentMethod == 2) &&
        (bankName.isEmpty() || iban.isEmpty() || bic.isEmpty())) {
        ShowMessageBox(
            u"Посочили сте, че ще приемате основно плащания по сметка, но не всички данни за банковата "
            u"Ви сметка са попълнени.\n\nПопълнете пропуснатото или изберете плащане в брой."_s,
            mb::Ok | mb::IconError);
        return false;
    }
    return true;
}

void StartupWizardPaymentsDlg::OnKillActive() {
    ReadControls();
    // bankId stays the loaded account's id even when the texts were edited; the flag tells the
    // caller they changed, and once set it stays 1.
    if (bankName != m_loadedName || iban != m_loadedIban || bic != m_loadedBic)
        bankDataChanged = 1;
}
