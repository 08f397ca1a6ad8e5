/*
 * Edits the additional details of a sale document. These are the basis, place, object, handed-over
 * person and receipt date, VAT exemption and rate, the bank account that receives payment, a note
 * and the new-vehicle circumstances. The constructor copies the values and context and builds the
 * controls. DoModal runs OnInitDialog, which fills the bank and personnel lists and shows the
 * values, and then runs the dialog. UpdateData moves data between m_values and the controls in
 * either direction. OnOK checks rights, reads the controls, asks SaleDetails::Check for a refusal,
 * settles the bank account for the payment method and remembers the handed-over person.
 */
#include "app/sales/CSellOtherDetails.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/partners/CBanksDlg.h"
#include "app/sales/SaleDetailsLists.h"
#include "app/sales/SaleDocNote.h"
#include "app/sales/SaleDocRights.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/KeyboardConventions.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "app/shell/widgets/PageScroller.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Passed to SetColumnType for all three bank columns.
constexpr int TextSortType = 2;
// The column order matches the InsertColumn calls in OnInitDialog.
enum BankColumn { BankName, BankBic, BankIban };

// A free-text combo box that refills its list just before the list drops down.
class DropDownCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Left empty, the box behaves as a plain combo box.
    std::function<void()> beforeDropDown;

    void showPopup() override {
        if (beforeDropDown)
            beforeDropDown();
        QComboBox::showPopup();
    }
};

CNumericEdit* NewTextEdit(QWidget* parent) {
    auto* edit = new CNumericEdit(parent);
    edit->SetAllowText(1, 1);
    return edit;
}

// With NoInsert, typed text stays as the current text but is never added to the list.
QComboBox* MakeFreeTextCombo(QComboBox* combo) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// Sorts a combo box's list as the sorted box keeps it.
void SortList(QComboBox* combo) {
    // Keeps whatever text was shown or typed across the sort.
    const QString text = combo->currentText();
    combo->model()->sort(0);
    combo->setEditText(text);
}

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

CSellOtherDetails::CSellOtherDetails(CBrinvastelDoc& doc, const SaleDetailsValues& values,
                                     const SaleDetailsContext& context, QWidget* parent)
    : QDialog(parent ? parent : MainWindowParent()), m_doc(doc), m_values(values), m_context(context) {
    setObjectName(u"CSellOtherDetails"_s);
    setWindowTitle(u"Допълнителни данни към документа"_s);
    BuildControls();
}

CSellOtherDetails::~CSellOtherDetails() = default;

void CSellOtherDetails::BuildControls() {
    m_osnovanieEdit = NewTextEdit(this);
    m_placeEdit = NewTextEdit(this);
    m_objectEdit = NewTextEdit(this);
    m_newVehicleEdit = NewTextEdit(this);
    m_givenByCombo = MakeFreeTextCombo(new QComboBox(this));
    auto* vatReason = new DropDownCombo(this);
    // The VAT-reason list is refilled from the database each time it drops down.
    vatReason->beforeDropDown = [this] { OnVatReasonDropDown(); };
    m_vatReasonCombo = MakeFreeTextCombo(vatReason);
    m_recvDateEdit = CreateDateEdit(this, IdcRecvDate);
    m_noVatCheck = new QCheckBox(u"Не се начислява ДДС"_s, this);
    m_vatRateEdit = new CNumericEdit(this);
    m_bankList = new CSortedListCtrl(this);
    m_notesEdit = new QPlainTextEdit(this);
    // Tab is left to the note; the event filter types it as a tab character.
    m_notesEdit->setTabChangesFocus(false);
    m_printNotesCheck = new QCheckBox(u"забележките се отпечатват в документите"_s, this);
    m_rememberNoteCheck = new QCheckBox(u"запомни и попълвай последната въведена"_s, this);
    auto* newAccount = new QPushButton(u"Създай нова сметка"_s, this);
    newAccount->setAutoDefault(false);
    auto* ok = new QPushButton(u"Съхрани"_s, this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"Отказ"_s, this);
    cancel->setAutoDefault(false);

    auto* fields = new QGridLayout;
    int row = 0;
    // Each field takes two rows, caption and then box, across both columns; row advances by two.
    const auto addField = [&](const QString& caption, QWidget* field) {
        fields->addWidget(new QLabel(caption, this), row++, 0, 1, 2);
        fields->addWidget(field, row++, 0, 1, 2);
    };
    addField(u"Основание за издаване на документа:"_s, m_osnovanieEdit);
    fields->addWidget(new QLabel(u"Място на сделката:"_s, this), row, 0);
    fields->addWidget(new QLabel(u"Обект:"_s, this), row++, 1);
    fields->addWidget(m_placeEdit, row, 0);
    fields->addWidget(m_objectEdit, row++, 1);
    fields->addWidget(new QLabel(u"Стоките са предадени от:"_s, this), row, 0);
    fields->addWidget(new QLabel(u"Стоките са предадени на:"_s, this), row++, 1);
    fields->addWidget(m_givenByCombo, row, 0);
    fields->addWidget(m_recvDateEdit, row++, 1);
    fields->addWidget(m_noVatCheck, row, 0);
    fields->addWidget(m_vatRateEdit, row++, 1);
    addField(u"Основание за неначисляване на ДДС и при нулева ставка"_s, m_vatReasonCombo);
    auto* bankCaption = new QHBoxLayout;
    bankCaption->addWidget(
        new QLabel(u"Изберете банковата сметка, по която ще бъде получено плащането:"_s, this), 1);
    bankCaption->addWidget(newAccount);
    fields->addLayout(bankCaption, row++, 0, 1, 2);
    fields->addWidget(m_bankList, row++, 0, 1, 2);
    addField(u"Кратка забележка (до 500 символа, Ctrl+Enter вмъква нов ред):"_s, m_notesEdit);
    fields->addWidget(m_printNotesCheck, row, 0);
    fields->addWidget(m_rememberNoteCheck, row++, 1);
    addField(u"Обстоятелства, определящи стоката като ново МПС:"_s, m_newVehicleEdit);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The details scroll on a small screen; OK and Cancel stay in view.
    auto* layout = new QVBoxLayout(this);
    // The grid goes inside a scroller, while the buttons are added outside it.
    layout->addWidget(PageScroller::OfLayout(fields));
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CSellOtherDetails::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(newAccount, &QPushButton::clicked, this, &CSellOtherDetails::OnNewAccount);
    connect(m_bankList, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { OnBankClick(index.row()); });
    // The print setting is toggled on each click, not on OK, so Cancel does not undo it.
    connect(m_printNotesCheck, &QCheckBox::clicked, this, [] { SaleDetails::TogglePrintSellNotes(); });
    m_notesEdit->installEventFilter(this);

    m_controls = {{IdcOsnovanie, m_osnovanieEdit},
                  {IdcPlace, m_placeEdit},
                  {IdcObject, m_objectEdit},
                  {IdcGivenBy, m_givenByCombo},
                  {IdcNoVat, m_noVatCheck},
                  {IdcVatRate, m_vatRateEdit},
                  {IdcVatReason, m_vatReasonCombo},
                  {IdcBanks, m_bankList},
                  {IdcNotes, m_notesEdit},
                  {IdcPrintNotes, m_printNotesCheck},
                  {IdcRememberNote, m_rememberNoteCheck},
                  {IdcRecvDate, m_recvDateEdit},
                  {IdcNewVehicle, m_newVehicleEdit},
                  {IdcNewAccount, newAccount},
                  {IdOk, ok},
                  {IdCancel, cancel}};
    // Each control's object name is set to its id, so it can be found by that number.
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
        it.value()->setObjectName(QString::number(it.key()));
}

int CSellOtherDetails::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
}

void CSellOtherDetails::OnInitDialog() {
    m_vatRateEdit->SetAllowNegative(0);
    m_vatRateEdit->SetMaxPrecision(1, 2);
    m_vatRateEdit->SetPrefix(u" СТАВКА ПО ДДС:"_s, 0, 0);
    // A saved document keeps the VAT it was stored with.
    if (m_context.isNew == 0) {
        // The rate box and the no-VAT check are locked for a saved document.
        m_vatRateEdit->setReadOnly(true);
        m_noVatCheck->setEnabled(false);
    }

    m_bankList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_bankList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selected row is the document's account; none selected is no account.
    KeyboardConventions::LeaveSelectionToOperator(m_bankList);
    m_bankList->setShowGrid(true);
    // The list's minimum height and column widths are scaled for the screen's DPI.
    m_bankList->setMinimumHeight(CBrinvastelApp::ScaleForDpi(120, 1));
    m_bankList->InsertColumn(BankName, u"име на банката"_s, Qt::AlignLeft,
                             CBrinvastelApp::ScaleForDpi(220, 0));
    m_bankList->InsertColumn(BankBic, u"BIC"_s, Qt::AlignLeft, CBrinvastelApp::ScaleForDpi(100, 0));
    m_bankList->InsertColumn(BankIban, u"IBAN"_s, Qt::AlignLeft, CBrinvastelApp::ScaleForDpi(200, 0));
    for (int column : {BankName, BankBic, BankIban})
        m_bankList->SetColumnType(column, TextSortType);
    FillBankList();
    FillGivenByList();

    // Shows the values first. When the payment method needs an account, one is preselected. Then
    // the controls are read back into m_values.
    UpdateData(false);
    if (SaleDetails::NeedsBankAccount(m_context.payBy))
        PreselectBankAccount();
    UpdateData(true);
    // Payment method 0 disables the bank list; OnBankClick and OnOK ignore it too.
    m_bankList->setEnabled(m_context.payBy != 0);
    if (m_doc.IsVATRegistered() == 0)
        m_noVatCheck->setEnabled(false);
    FocusAndSelectAll(m_osnovanieEdit);
}

void CSellOtherDetails::UpdateData(bool fromControls) {
    SaleDetailsValues& v = m_values;
    if (fromControls) {
        v.osnovanie = m_osnovanieEdit->text();
        v.place = m_placeEdit->text();
        v.object = m_objectEdit->text();
        v.givenBy = m_givenByCombo->currentText();
        // Only the date comes from the control; the time stored in recvDate is kept.
        v.recvDate = QDateTime(m_recvDateEdit->date(), v.recvDate.time());
        v.noVat = m_noVatCheck->isChecked() ? 1 : 0;
        v.vatRate = CNumericEdit::ValueOf(m_vatRateEdit->text());
        v.vatReason = m_vatReasonCombo->currentText();
        v.notes = m_notesEdit->toPlainText();
        v.newVehicle = m_newVehicleEdit->text();
        return;
    }
    m_osnovanieEdit->setText(v.osnovanie);
    m_placeEdit->setText(v.place);
    m_objectEdit->setText(v.object);
    m_givenByCombo->setEditText(v.givenBy);
    // An invalid receipt date shows today.
    m_recvDateEdit->setDate(v.recvDate.isValid() ? v.recvDate.date() : QDate::currentDate());
    m_noVatCheck->setChecked(v.noVat != 0);
    // The rate is shown with two decimals, e.g. 20 becomes 20.00.
    m_vatRateEdit->setText(QString::number(v.vatRate, 'f', 2));
    m_vatReasonCombo->setEditText(v.vatReason);
    m_notesEdit->setPlainText(v.notes);
    m_printNotesCheck->setChecked(GetPrintSellNotes() != 0);
    m_rememberNoteCheck->setChecked(IsRememberLastSellNote() != 0);
    m_newVehicleEdit->setText(v.newVehicle);
}

void CSellOtherDetails::FillBankList() {
    m_bankList->DeleteAllItems();
    QList<st_bank_account> accounts;
    SaleDetailsLists::LoadBankAccounts(m_doc, &accounts);
    for (const st_bank_account& account : accounts) {
        // Each row's item data is the account id, which selection and loading use afterwards.
        const int row = m_bankList->InsertItem(m_bankList->GetItemCount(), account.name);
        m_bankList->SetItemText(row, BankBic, account.code);
        m_bankList->SetItemText(row, BankIban, account.acc);
        m_bankList->SetItemData(row, account.id);
    }
    m_bankList->SortByText(BankName, true, 0, -1);
}

void CSellOtherDetails::FillGivenByList() {
    QStringList names;
    SaleDetailsLists::LoadPersonnelNames(m_doc, &names);
    m_givenByCombo->addItems(names);
    SortList(m_givenByCombo);
}

void CSellOtherDetails::PreselectBankAccount() {
    st_bank_account& account = m_values.bankAccount;
    // A positive id means the document already has an account. If its row is missing it is shown
    // as the first row, filled from the stored account.
    if (account.id > 0) {
        if (SelectBankRow(account.id))
            return;
        // An account hidden since the document took it still shows, as the first row.
        m_bankList->InsertItem(0, account.name);
        m_bankList->SetItemText(0, BankBic, account.code);
        m_bankList->SetItemText(0, BankIban, account.acc);
        m_bankList->SetItemData(0, account.id);
        ShowBankRow(0);
        return;
    }
    // Otherwise the document's default account is loaded into m_values and its row selected.
    if (m_doc.LoadDefaultBankAccount(&account) > 0) {
        SelectBankRow(account.id);
        return;
    }
    // With exactly one listed account and no other choice, that account is loaded and selected.
    if (m_bankList->GetItemCount() == 1) {
        m_doc.LoadBankAccount(int(m_bankList->GetItemData(0)), &account);
        ShowBankRow(0);
    }
}

bool CSellOtherDetails::SelectBankRow(int id) {
    // Searches the rows one by one; the first row with the id is selected and scrolled into view.
    for (int row = 0; row < m_bankList->GetItemCount(); ++row) {
        if (m_bankList->GetItemData(row) == id) {
            ShowBankRow(row);
            return true;
        }
    }
    return false;
}

void CSellOtherDetails::ShowBankRow(int row) {
    m_bankList->SelectItem(row);
    m_bankList->scrollTo(m_bankList->model()->index(row, 0));
}

int CSellOtherDetails::SelectedBankRow() const {
    return m_bankList->GetFirstSelectedItem();
}

// A click loads the account into m_values only when there is a payment method; a negative row
// means no row was hit.
void CSellOtherDetails::OnBankClick(int row) {
    if (m_context.payBy == 0 || row < 0)
        return;
    m_values.bankAccount.Reset();
    m_doc.LoadBankAccount(int(m_bankList->GetItemData(row)), &m_values.bankAccount);
}

void CSellOtherDetails::OnVatReasonDropDown() {
    // The controls are read into m_values before the list is cleared.
    UpdateData(true);
    const WaitCursor wait;
    m_vatReasonCombo->clear();
    QStringList reasons;
    SaleDetailsLists::LoadVatReasons(m_doc, &reasons);
    // The fallback reason is offered only when no VAT is charged and the database gives no
    // reasons.
    if (m_noVatCheck->isChecked() && reasons.isEmpty())
        reasons.append(u"чл.113 ал.9 от ЗДДС"_s);
    m_vatReasonCombo->addItems(reasons);
    // Nothing is preselected in the refreshed list.
    m_vatReasonCombo->setCurrentIndex(-1);
}

void CSellOtherDetails::OnNewAccount() {
    // Without the bank accounts right no bank dialog opens.
    if (RefuseWithoutRight(m_doc, UserRight::BankAccounts))
        return;
    CBanksDlg banks(m_doc, parentWidget());
    banks.exec();
    if (banks.Changed() == 0)
        return;
    // The selected account's id is noted before FillBankList rebuilds the rows, then selected
    // again by id.
    const int selectedId = SelectedBankRow() >= 0 ? int(m_bankList->GetItemData(SelectedBankRow())) : 0;
    FillBankList();
    if (selectedId > 0)
        SelectBankRow(selectedId);
}

void CSellOtherDetails::Refuse(const QString& text, unsigned flags, QWidget* focus) {
    ShowMessageBox(text, flags);
    FocusAndSelectAll(focus);
}

void CSellOtherDetails::OnOK() {
    // Rights are checked before anything is read; a refusal leaves the dialog open.
    if (CheckSaleRights(m_doc, SaleDetails::Rights(m_context.kind, m_context.isNew)) == 0)
        return;
    UpdateData(true);
    // Each refusal shows its text and moves focus to the control at fault.
    switch (SaleDetails::Check(m_values, m_context)) {
    case SaleDetails::Refusal::NoteTooLong:
        Refuse(SaleDetails::RefusalText(SaleDetails::Refusal::NoteTooLong), mb::Ok | mb::IconError,
               m_notesEdit);
        return;
    case SaleDetails::Refusal::VatRate:
        Refuse(SaleDetails::RefusalText(SaleDetails::Refusal::VatRate), mb::Ok | mb::IconError,
               m_vatRateEdit);
        return;
    case SaleDetails::Refusal::NoVatReason:
        Refuse(SaleDetails::RefusalText(SaleDetails::Refusal::NoVatReason), mb::Ok, m_vatReasonCombo);
        return;
    case SaleDetails::Refusal::None:
        break;
    }
    // Payment method 0 clears the account. Methods that need an account require a selected row.
    // Any other method keeps the account m_values already holds.
    if (m_context.payBy == 0) {
        m_values.bankAccount.Reset();
    } else if (SaleDetails::NeedsBankAccount(m_context.payBy)) {
        const int row = SelectedBankRow();
        if (row < 0) {
            Refuse(
                u"Избрали сте плащане по сметка или с наложен платеж чрез пощенски паричен превод, но не сте "
                u"избрали банкова сметка."_s,
                mb::Ok | mb::IconError, m_bankList);
            return;
        }
        m_doc.LoadBankAccount(int(m_bankList->GetItemData(row)), &m_values.bankAccount);
    }
    // The handed-over person is remembered only once every check has passed.
    SaleDetails::RememberGivenBy(m_values.givenBy);
    accept();
}

bool CSellOtherDetails::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_notesEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab is typed into the note; Enter confirms the dialog and Ctrl+Enter starts a new line.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            // The selection is cleared first, so Tab inserts at the cursor instead of replacing
            // the selected text.
            QTextCursor cursor = m_notesEdit->textCursor();
            cursor.clearSelection();
            cursor.insertText(u"\t"_s);
            m_notesEdit->setTextCursor(cursor);
            m_notesEdit->ensureCursorVisible();
            return true;
        }
        if (IsEnter(key)) {
            if (key->modifiers() & Qt::ControlModifier)
                m_notesEdit->textCursor().insertText(u"\n"_s);
            else
                OnOK();
            // Returning true consumes the key, so the note never handles Tab or Enter itself.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
