// The header of the sale view: the number, the client with what it brings into the document, the
// document discount, the payment block with its bank account and the transporter.
#include "app/sales/CSellDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/StatementTransaction.h"
#include "app/data/UserRight.h"
#include "app/partners/CContragentSelectionDlg.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleHeaderLists.h"
#include "app/sales/SaleNumbering.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

const QString NoActiveStoreText = u"Тази функция изисква да изберете активен складов обект."_s;
const QString ChangeFailedText =
    u"Възникна грешка. Програмата не успя да съхрани данните. Моля, опитайте отново."_s;
// The combo entry at index 0, with data -1, which OnBankAccountSelect treats as no account.
const QString NoBankAccountItem = u"-- ИЗБОР НА БАНКОВА СМЕТКА --"_s;

// The picker's list of customers; a partner created in the picker is chosen at once.
constexpr int CustomersListMode = 1;

// The QPointer turns null if the edit is destroyed before the balloon uses it.
void ShowEditBalloon(const QString& title, const QString& text, QWidget* edit) {
    ShowBalloonAtWindow(title, text, QPointer<QWidget>(edit));
}

} // namespace

void CSellDlg::ConnectHeaderControls() {
    // textEdited fires only on typing, not on setText, so the handlers' own setText and
    // UpdateData(false) calls do not re-enter them.
    connect(m_docNumberEdit, &QLineEdit::textEdited, this, &CSellDlg::OnDocNumberChange);
    connect(m_docNumberEdit, &QLineEdit::editingFinished, this, &CSellDlg::OnDocNumberKillFocus);
    connect(m_docDateEdit, &QDateTimeEdit::dateTimeChanged, this, [this] { UpdateData(true); });
    connect(m_discountEdit, &QLineEdit::textEdited, this, &CSellDlg::OnDiscountChange);
    connect(m_paidAmountEdit, &QLineEdit::textEdited, this, [this] { UpdateData(true); });
    connect(m_transporterCombo, &QComboBox::editTextChanged, this, [this] { UpdateData(true); });
    // The operator's tick: a new document's paid amount follows the total at once.
    connect(m_isPaidCheck, &QCheckBox::clicked, this, [this] { UpdateControlStates(1, 0); });
    // Relies on the pay constants running from PayCash to PayCard without gaps, each one indexing
    // m_payRadios. Each radio passes its own method to OnPayMethodChange.
    for (int payBy = PayCash; payBy <= PayCard; ++payBy)
        connect(m_payRadios[payBy], &QRadioButton::clicked, this,
                [this, payBy] { OnPayMethodChange(payBy); });
    // activated fires only on the operator's choice, not on setCurrentIndex, so SelectBankInCombo
    // never calls back into OnBankAccountSelect.
    connect(m_bankCombo, &QComboBox::activated, this, &CSellDlg::OnBankAccountSelect);
}

// Ctrl+Up or Ctrl+Down on the line list runs the move commands and is consumed, so the list does
// not also move its current row. A mouse release on the number or client label, or on its caption,
// acts like that command's key.
bool CSellDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lineList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            HandleCommand(key->key() == Qt::Key_Up ? IdMoveUp : IdMoveDown);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_numberLabel || watched->objectName() == u"numberCaption"_s) {
            OnNumberLabelClick();
            return true;
        }
        // The client's label and caption react only once a client is chosen; otherwise the release
        // passes to the base filter.
        if ((watched == m_clientLabel || watched->objectName() == u"clientCaption"_s) &&
            m_partner.partner_id > 0) {
            EditClientCard();
            return true;
        }
    }
    return CModuleView::eventFilter(watched, event);
}

// ---- Number ------------------------------------------------------------------------------------

void CSellDlg::OnNumberLabelClick() {
    // A stored document's number is never changed here. A new one asks first, then swaps the label
    // for an editable field.
    if (m_isNew == 0)
        return;
    if (ShowMessageBox(u"Ръчна корекция на номера на документа?"_s, mb::YesNo | mb::IconWarning,
                       u"Потвърдете"_s) != mb::IdYes)
        return;
    m_numberLabel->hide();
    findChild<QLabel*>(u"numberCaption"_s)->hide();
    m_docNumberEdit->show();
    FocusAndSelectAll(m_docNumberEdit);
    m_docNumberEdit->selectAll();
}

// Acts only while the edit is shown: it checks the typed number, then puts the label back. Hiding
// the focused edit can emit editingFinished again, and the visibility check makes that second call
// do nothing.
void CSellDlg::OnDocNumberKillFocus() {
    if (!m_docNumberEdit->isVisible())
        return;
    CheckTypedInvoiceNumber();
    m_docNumberEdit->hide();
    findChild<QLabel*>(u"numberCaption"_s)->show();
    m_numberLabel->show();
}

void CSellDlg::OnDocNumberChange() {
    m_docNumberText = m_docNumberEdit->text();
    // A new document's number text is cut to its last 10 characters. Typing 12345678901 keeps
    // 2345678901, which is parsed and written back to the edit.
    if (m_docNumberText.size() > 10 && m_isNew != 0) {
        ShowEditBalloon(u"Невалиден номер на документ"_s,
                        u"Номерът на документа не може да надвишава 10 цифри."_s, m_docNumberEdit);
        m_docNumberText = m_docNumberText.right(10);
        m_docId = ParseDocID(m_docNumberText);
        UpdateData(false);
        UpdateTitle();
        return;
    }
    // Within 10 characters the number is parsed as typed; its range is judged later, by
    // CheckTypedInvoiceNumber.
    m_docId = ParseDocID(m_docNumberText);
    UpdateTitle();
}

void CSellDlg::CheckTypedInvoiceNumber() {
    // A manual store's invoice range holds every number of its invoice-family documents. The typed
    // number is judged on its value, whatever the length of its text, once the operator has finished
    // typing it (a number judged digit by digit would be refused at its first digit).
    if (m_isNew == 0 ||
        SaleNumbering::IsInvoiceNumberInStoreRange(m_doc.GetActiveStore(), m_docType, m_docId))
        return;
    // A number outside the range is replaced by NextDocumentNumber's, then written back to the
    // edit and the title.
    ShowEditBalloon(u"Неразрешен номер на фактура"_s,
                    u"Номерът на фактурата излиза извън разрешения диапазон за този обект."_s,
                    m_docNumberEdit);
    m_docId = NextDocumentNumber();
    m_docNumberText = GetDocIDAsString(m_docId, 0);
    UpdateData(false);
    UpdateTitle();
}

// ---- Client ------------------------------------------------------------------------------------

bool CSellDlg::RefuseClientCommand() const {
    // An active store id of -1 means none is chosen. A refusal returns true after showing its
    // message.
    if (m_doc.GetActiveStore().id == -1) {
        ShowMessageBox(NoActiveStoreText, mb::Ok | mb::IconInformation);
        return true;
    }
    if (!HasKindRights()) {
        ShowMessageBox(NoRightMessage(), mb::Ok | mb::IconError);
        return true;
    }
    return false;
}

void CSellDlg::OnChooseClient() {
    // Needs the partners-module right first, then an active store and the rights of the document
    // kind.
    if (RefuseWithoutRight(m_doc, UserRight::PartnersModule) || RefuseClientCommand())
        return;
    UpdateData(true);
    // The picker opens on the current client's id in the customers list.
    CContragentSelectionDlg picker(&m_doc, m_partner.partner_id, CustomersListMode, 1, nullptr, this);
    if (picker.exec() != QDialog::Accepted)
        return;
    // A client that cannot be read (the failure is reported) leaves the document's client as it was.
    st_partner chosen;
    if (m_doc.LoadPartner(picker.PartnerId(), &chosen) != 1 || chosen.partner_id <= 0)
        return;
    m_partner = chosen;
    ShowClient();
    ApplyPartnerDefaults();
}

void CSellDlg::OnNewClient() {
    if (RefuseWithoutRight(m_doc, UserRight::CreatePartners) || RefuseClientCommand())
        return;
    UpdateData(true);
    st_partner partner;
    // A new client starts as a customer, with the default payment method from the settings.
    partner.Reset();
    partner.partner_prefer_payment = CBrinvastelDoc::GetDefaultPaymentMethod();
    partner.partner_is_customer = 1;
    static constexpr int invoiceDataKinds[] = {2, 3, 5, 7, 8, 9, 10, 11, 12};
    // The flag is 1 when m_docType is one of the listed kinds and 0 otherwise; the card takes it
    // as its fourth argument.
    const int checkInvoiceData = std::ranges::find(invoiceDataKinds, m_docType) != std::end(invoiceDataKinds);
    CNewContragentDlg card(&m_doc, &partner, 0, checkInvoiceData, this);
    if (card.exec() != QDialog::Accepted || m_doc.AddPartner(&partner) != 1)
        return;
    m_partner = partner;
    ShowClient();
    ApplyPartnerDefaults();
}

// Shows the card in view mode (third argument 1) with the document's copy of the client. Only
// after that card is accepted are the rights checked and the stored record opened for editing.
void CSellDlg::EditClientCard() {
    // The card first shows the client as the document carries it.
    st_partner shown;
    m_doc.LoadPartner(m_partner.partner_id, &shown);
    shown.partner_name = m_partner.partner_name;
    shown.partner_city = m_partner.partner_city;
    shown.partner_address = m_partner.partner_address;
    shown.partner_tax_id = m_partner.partner_tax_id;
    shown.partner_bulstat = m_partner.partner_bulstat;
    shown.partner_mol = m_partner.partner_mol;
    // The view card's responsible person shows who received this document, not the stored value.
    shown.responsible_person = m_receivedBy;
    {
        CNewContragentDlg viewCard(&m_doc, &shown, 1, 0, this);
        if (viewCard.exec() != QDialog::Accepted)
            return;
    }
    if (RefuseWithoutRight(m_doc, UserRight::ChangePartners))
        return;
    st_partner stored;
    if (m_doc.LoadPartner(m_partner.partner_id, &stored) != 1)
        return;
    // A shorter kind list than OnNewClient's decides the flag for editing.
    static constexpr int invoiceDataKinds[] = {2, 5, 11};
    const int checkInvoiceData = std::ranges::find(invoiceDataKinds, m_docType) != std::end(invoiceDataKinds);
    // The record as loaded is kept apart, so UpdatePartner gets both the original and the edited
    // version.
    const st_partner loaded = stored;
    CNewContragentDlg card(&m_doc, &stored, 0, checkInvoiceData, this);
    if (card.exec() != QDialog::Accepted)
        return;
    // Created before the update, so it sees a refusal raised during it.
    const SaveRefusalWatch refusal;
    if (m_doc.UpdatePartner(loaded, &stored) != 1) {
        // A client deleted meanwhile is told once, by the refusal.
        if (!refusal.Refused())
            ShowMessageBox(ChangeFailedText, mb::Ok | mb::IconError);
        return;
    }
    // Only a stored update changes the document's client and its defaults.
    m_partner = stored;
    ShowClient();
    ApplyPartnerDefaults();
}

void CSellDlg::ShowClient() {
    // The hand cursor marks the label as clickable, matching eventFilter, which acts only when
    // partner_id is above 0.
    if (m_partner.partner_id > 0) {
        m_clientLabel->setText(m_partner.partner_name);
        m_clientLabel->setCursor(Qt::PointingHandCursor);
    } else {
        m_clientLabel->clear();
        m_clientLabel->setCursor(Qt::ArrowCursor);
    }
}

namespace {

// The due date of a client who pays days after the sale; the time of day stays when the date
// already lies on today.
QDateTime DueDate(const QDateTime& current, int days) {
    // The due date is counted from today, whatever day current holds. Example: current set to
    // today at 10:30 with 30 days gives today plus 30 at 10:30, while current on another day gives
    // today plus 30 at the present time.
    const QDate today = QDate::currentDate();
    const QTime time = current.date() == today ? current.time() : QTime::currentTime();
    return QDateTime(today.addDays(days), time);
}

} // namespace

// Takes the received-by name, payment method, bank account and transporter from the client, then
// refreshes the controls and the totals.
void CSellDlg::ApplyPartnerDefaults() {
    m_receivedBy =
        m_partner.responsible_person.isEmpty() ? m_partner.partner_mol : m_partner.responsible_person;
    m_payBy = m_partner.partner_prefer_payment;
    if (m_payBy == PayBankTransfer || m_payBy == PayCashOnDelivery)
        m_doc.LoadDefaultBankAccount(&m_bankAccount);
    SelectBankInCombo();
    m_transportedBy = m_partner.transporter;
    // The discount and the due date stay as they are: only the remembered customer of a new
    // document brings its terms (AutoSelectLastCustomer).
    UpdateData(false);
    UpdateControlStates(1, 0);
}

void CSellDlg::AutoSelectLastCustomer() {
    // Both -1 and 0 mean no remembered customer. A failed load resets the partner and leaves the
    // rest of the document as it was.
    const int id = CBrinvastelDoc::GetLastAutoSelectCustomerId();
    if (id == -1 || id == 0)
        return;
    if (m_doc.LoadPartner(id, &m_partner) != 1) {
        m_partner.Reset();
        return;
    }
    ShowClient();
    m_receivedBy =
        m_partner.responsible_person.isEmpty() ? m_partner.partner_mol : m_partner.responsible_person;
    m_payBy = m_partner.partner_prefer_payment;
    if (m_payBy == PayBankTransfer || m_payBy == PayCashOnDelivery)
        m_doc.LoadDefaultBankAccount(&m_bankAccount);
    SelectBankInCombo();
    // This first UpdateData(false) writes the client values to the controls before the due date
    // and discount are derived.
    UpdateData(false);
    // Only a new document whose client has a deferral above 0 gets a due date.
    if (m_isNew != 0 && m_partner.defer_payment > 0)
        m_payDate = DueDate(m_payDate, m_partner.defer_payment);
    // The client's default discount applies only when no line carries its own discount.
    if (HasLineDiscounts() == 0)
        m_discountPercent = m_partner.default_discount;
    UpdateData(false);
    UpdateControlStates(1, 0);
}

// ---- Discount ----------------------------------------------------------------------------------

int CSellDlg::HasLineDiscounts() const {
    // Turns the line list's answer into 1 or 0 for the int-based callers.
    return m_lines.HasLineDiscounts() ? 1 : 0;
}

void CSellDlg::OnDiscountChange() {
    // Reads the typed text as a number, because the edit's value is not yet in the model.
    const double value = CNumericEdit::ValueOf(m_discountEdit->text());
    // A positive document discount is refused while lines carry discounts: the text is reset to 0
    // and read back into the model at once.
    if (HasLineDiscounts() != 0 && value > 0) {
        ShowEditBalloon(u"Неразрешено действие"_s,
                        u"Начисляването на отстъпка за целия документ не е допустимо, ако вече сте въвели "
                        u"отстъпка на отделни редове от документа."_s,
                        m_discountEdit);
        m_discountEdit->setText(u"0"_s);
        m_discountEdit->selectAll();
        UpdateData(true);
        return;
    }
    // Example: 150 is refused and the text becomes 0, while 100 itself is allowed. setText does
    // not emit textEdited, so this does not re-run the handler.
    if (value > 100) {
        ShowEditBalloon(u"Невалидна остъпка"_s, u"Размерът на отстъпката не може да надвишава 100%."_s,
                        m_discountEdit);
        m_discountEdit->setText(u"0"_s);
        m_discountEdit->selectAll();
    }
    UpdateControlStates(1, 0);
}

// ---- Payment and bank account ------------------------------------------------------------------

void CSellDlg::OnPayMethodChange(int payBy) {
    // Reads the controls into the members before the bank account is decided.
    UpdateData(true);
    // Cash and card carry no bank account. Other methods load the default only when no account is
    // chosen (id 0), so a chosen account stays.
    if (payBy == PayCash || payBy == PayCard) {
        m_bankAccount.Reset();
        SelectBankInCombo();
    } else if (m_bankAccount.id == 0) {
        m_doc.LoadDefaultBankAccount(&m_bankAccount);
        SelectBankInCombo();
    }
    UpdateControlStates(0, 0);
}

void CSellDlg::FillBankCombo() {
    // The blocker keeps clear and addItem from emitting signals while the list is rebuilt.
    const QSignalBlocker block(m_bankCombo);
    m_bankCombo->clear();
    QList<st_bank_account> accounts;
    // If the accounts cannot be loaded, the combo stays empty, without even the no-account entry.
    if (!SaleHeaderLists::LoadBankChoices(m_doc, &accounts))
        return;
    m_bankCombo->addItem(NoBankAccountItem, -1);
    for (const st_bank_account& account : accounts)
        m_bankCombo->addItem(u"IBAN: %1"_s.arg(account.acc), account.id);
    m_bankCombo->setCurrentIndex(0);
}

void CSellDlg::SelectBankInCombo() {
    const QSignalBlocker block(m_bankCombo);
    // An account id not found among the entries is appended as its own entry and then selected.
    if (m_bankAccount.id > 0) {
        int index = m_bankCombo->findData(m_bankAccount.id);
        if (index < 0) {
            m_bankCombo->addItem(u"IBAN: %1"_s.arg(m_bankAccount.acc), m_bankAccount.id);
            index = m_bankCombo->count() - 1;
        }
        m_bankCombo->setCurrentIndex(index);
        return;
    }
    // An id of 0 or less is reset, and the no-account entry is shown.
    m_bankAccount.Reset();
    m_bankCombo->setCurrentIndex(0);
}

void CSellDlg::OnBankAccountSelect() {
    const int index = m_bankCombo->currentIndex();
    // No current entry reads as -1, the same as the no-account entry.
    const int id = index < 0 ? -1 : m_bankCombo->itemData(index).toInt();
    if (id > 0) {
        // Switching from one chosen account to another asks first; a No puts the previous account
        // back in the combo.
        if (m_bankAccount.id > 0 && m_bankAccount.id != id &&
            ShowMessageBox(u"Промяна на банковата сметка?"_s, mb::YesNo | mb::IconInformation,
                           u"Потвърдете"_s) != mb::IdYes) {
            SelectBankInCombo();
            return;
        }
        st_bank_account account;
        m_doc.LoadBankAccount(id, &account);
        // A load that gives no id above 0 falls through to the reset below.
        if (account.id > 0) {
            m_bankAccount = account;
            return;
        }
    }
    m_bankAccount.Reset();
    SelectBankInCombo();
}

// ---- Transporters ------------------------------------------------------------------------------

void CSellDlg::FillTransporterCombo() {
    // Blocked so the edit-text change does not run UpdateData(true) while the list fills. The
    // names are appended to what the combo already holds, and the document's transporter is put
    // back as its text.
    const QSignalBlocker block(m_transporterCombo);
    QStringList names;
    SaleHeaderLists::LoadTransporters(m_doc, &names);
    m_transporterCombo->addItems(names);
    m_transporterCombo->setEditText(m_transportedBy);
}
