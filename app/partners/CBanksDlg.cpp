/*
 * Shows the bank accounts loaded by BankAccountsData::LoadVisible. Column 0 marks the default
 * account with "*", and each row's item data holds the account id. The editor group stays hidden
 * until New or Change shows it. m_editedId (0 for a new account) and m_loaded describe what is
 * being edited, and both go to BankAccountsData::Store. Typing and clicking set m_unsaved, which
 * MayDropUnsavedInput checks before the editor is refilled. An event filter turns Enter and Delete
 * in the list, and Enter in the editor, into the button actions.
 */
#include "app/partners/CBanksDlg.h"

#include "app/data/BankAccountsData.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_bank_account.h"
#include "app/partners/TextBox.h"
#include "app/partners/UnsavedInput.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int TextSortType = 2;

// The widest IBAN the list must show whole: 22 characters, its bank code in wide letters.
constexpr char16_t WidestIban[] = u"BG00WWWW00000000000000";

// Both the main Return key and the keypad Enter key count.
bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

CBanksDlg::CBanksDlg(CBrinvastelDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_list(new CSortedListCtrl(this)),
      m_new(new QPushButton(u"НОВА СМЕТКА"_s, this)), m_change(new QPushButton(u"ПРОМЯНА"_s, this)),
      m_delete(new QPushButton(u"ИЗТРИЙ"_s, this)), m_editor(new QGroupBox(this)),
      m_bankName(NewTextBox(m_editor)), m_iban(NewTextBox(m_editor)), m_bic(NewTextBox(m_editor)),
      m_branch(NewTextBox(m_editor)),
      m_default(new QCheckBox(u"използвай тази сметка по подразбиране"_s, m_editor)),
      m_store(new QPushButton(u"СЪХРАНИ СМЕТКАТА"_s, m_editor)) {
    setWindowTitle(u"Банкови сметки"_s);
    PaintFormBackground(this);
    auto* heading = new QLabel(u"БАНКОВИ СМЕТКИ"_s, this);
    heading->setFont(QFont(u"Arial"_s, 13, QFont::Bold));

    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The untitled narrow column holds the "*" of the default account.
    m_list->InsertColumn(0, QString(), Qt::AlignCenter, 20);
    m_list->InsertColumn(1, u"име на банката"_s, Qt::AlignLeft, 195);
    m_list->InsertColumn(2, u"IBAN"_s, Qt::AlignLeft, 175);
    m_list->InsertColumn(3, u"BIC"_s, Qt::AlignLeft, 75);
    m_list->InsertColumn(4, u"клон или адрес на банката"_s, Qt::AlignLeft, 190);
    m_list->SetTypedSort(1);
    for (int column = 0; column < 5; ++column)
        m_list->SetColumnType(column, TextSortType);
    // A 22-character IBAN is shown whole, whatever its letters, and the list is wide enough for
    // every column.
    m_list->SetColumnWidth(
        2, std::max(m_list->GetColumnWidth(2), m_list->CellTextWidth(QString::fromUtf16(WidestIban))));
    int columnsWidth = 0;
    for (int column = 0; column < 5; ++column)
        columnsWidth += m_list->GetColumnWidth(column);
    // With the widths as inserted, 20 + 195 + 175 + 75 + 190 = 655 and 655 + 25 = 680. The list
    // therefore grows past 680 only when the IBAN column was widened.
    m_list->setMinimumWidth(std::max(680, columnsWidth + 25));

    auto* fields = new QGridLayout(m_editor);
    fields->addWidget(new QLabel(u"БАНКА:"_s, m_editor), 0, 0);
    fields->addWidget(new QLabel(u"IBAN"_s, m_editor), 0, 1);
    fields->addWidget(new QLabel(u"BIC"_s, m_editor), 0, 2);
    fields->addWidget(m_bankName, 1, 0);
    fields->addWidget(m_iban, 1, 1);
    fields->addWidget(m_bic, 1, 2);
    fields->addWidget(new QLabel(u"КЛОН ИЛИ АДРЕС НА БАНКАТА"_s, m_editor), 2, 0, 1, 3);
    fields->addWidget(m_branch, 3, 0, 1, 3);
    fields->addWidget(m_default, 4, 0, 1, 2);
    fields->addWidget(m_store, 4, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_new);
    buttons->addWidget(m_change);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    // A fixed size makes the dialog shrink and grow as the editor group is hidden and shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(heading);
    layout->addLayout(buttons);
    layout->addWidget(m_list);
    layout->addWidget(m_editor);

    m_new->setDefault(true);
    connect(m_new, &QPushButton::clicked, this, &CBanksDlg::OnNew);
    connect(m_change, &QPushButton::clicked, this, &CBanksDlg::OnChange);
    connect(m_delete, &QPushButton::clicked, this, &CBanksDlg::OnDelete);
    connect(m_store, &QPushButton::clicked, this, &CBanksDlg::OnStore);
    // A double click on a row acts like the change button.
    connect(m_list, &QAbstractItemView::doubleClicked, this, &CBanksDlg::OnChange);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CBanksDlg::UpdateButtons);
    // textEdited fires only for the operator's typing, so the setText calls in OnChange do not
    // mark the input unsaved.
    for (CNumericEdit* field : {m_bankName, m_iban, m_bic, m_branch})
        connect(field, &QLineEdit::textEdited, this, &CBanksDlg::OnEdited);
    // clicked, unlike toggled, is not emitted by setChecked, so only the operator's click marks
    // the input unsaved.
    connect(m_default, &QCheckBox::clicked, this, &CBanksDlg::OnEdited);
    // These widgets' key presses go through eventFilter, which maps Enter and Delete to the
    // dialog's actions.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_list, m_bankName, m_iban, m_bic, m_branch, m_default, m_store})
        widget->installEventFilter(this);

    ShowEditor(false);
    LoadList();
    UpdateButtons();
    if (m_list->GetItemCount() > 0)
        m_list->setFocus();
    else
        m_new->setFocus(); // the store button is hidden with its editor
}

// Maps a control id to its edit field, or to nullptr for any other id.
CNumericEdit* CBanksDlg::Field(int id) const {
    switch (id) {
    case IdcBankName:
        return m_bankName;
    case IdcBranch:
        return m_branch;
    case IdcBic:
        return m_bic;
    case IdcIban:
        return m_iban;
    default:
        return nullptr;
    }
}

QPushButton* CBanksDlg::Button(int id) const {
    switch (id) {
    case IdcNew:
        return m_new;
    case IdcChange:
        return m_change;
    case IdcDelete:
        return m_delete;
    case IdcStore:
        return m_store;
    default:
        return nullptr;
    }
}

bool CBanksDlg::IsEditorWidget(QObject* object) const {
    return object == m_bankName || object == m_iban || object == m_bic || object == m_branch ||
           object == m_default || object == m_store;
}

// Enter in the list changes, Delete in the list deletes, and Enter in any editor widget stores.
// Every other key and event passes on to QDialog.
bool CBanksDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_list && IsEnter(key)) {
        OnChange();
        return true;
    }
    if (watched == m_list && key->key() == Qt::Key_Delete) {
        if (m_list->selectionModel()->selectedRows().size() == 1)
            OnDelete();
        // Delete is consumed even when it does nothing because no single row is selected.
        return true;
    }
    if (IsEditorWidget(watched) && IsEnter(key)) {
        OnStore();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The id kept as item data is what RowOfId, OnChange and OnDelete rely on.
void CBanksDlg::SetRowTexts(int row, const st_bank_account& account) {
    m_list->SetItemText(row, 1, account.name);
    m_list->SetItemText(row, 2, account.acc);
    m_list->SetItemText(row, 3, account.code);
    m_list->SetItemText(row, 4, account.branch);
    m_list->SetItemData(row, account.id);
}

void CBanksDlg::LoadList() {
    m_list->DeleteAllItems();
    QList<st_bank_account> accounts;
    {
        // The wait cursor lasts only for the load and is gone before the rows are filled in.
        const WaitCursor wait;
        // After a failed load the list stays empty, because it was cleared first.
        if (!BankAccountsData::LoadVisible(m_doc, &accounts))
            return;
    }
    for (const st_bank_account& account : std::as_const(accounts)) {
        const int row = m_list->InsertItem(m_list->GetItemCount(), account.defacc == 1 ? u"*"_s : QString());
        SetRowTexts(row, account);
    }
    if (m_list->GetItemCount() > 0)
        SelectRow(0);
}

void CBanksDlg::UpdateButtons() {
    // Storing needs a bank name, an IBAN and a BIC, the same fields CheckRequired demands. The
    // branch is optional.
    const bool selected = m_list->GetFirstSelectedItem() >= 0;
    m_change->setEnabled(selected);
    m_delete->setEnabled(selected);
    m_store->setEnabled(!m_bankName->text().isEmpty() && !m_iban->text().isEmpty() &&
                        !m_bic->text().isEmpty());
}

void CBanksDlg::ShowEditor(bool show) {
    m_editor->setVisible(show);
}

// Resetting m_editedId to 0 makes the next store create a new account, and m_unsaved is cleared
// with the fields.
void CBanksDlg::ClearEditor() {
    for (CNumericEdit* field : {m_bankName, m_iban, m_bic, m_branch})
        field->clear();
    m_default->setChecked(false);
    m_editedId = 0;
    m_loaded = st_bank_account();
    m_unsaved = 0;
}

void CBanksDlg::OnNew() {
    // If the operator keeps unsaved input, the editor is left untouched.
    if (!MayDropUnsavedInput(m_unsaved))
        return;
    ShowEditor(true);
    ClearEditor();
    FocusAndSelectAll(m_bankName);
    UpdateButtons();
}

void CBanksDlg::OnChange() {
    const int row = m_list->GetFirstSelectedItem();
    // Change needs a selected row and the operator's consent to drop unsaved input.
    if (row < 0 || !MayDropUnsavedInput(m_unsaved))
        return;
    const int id = static_cast<int>(m_list->GetItemData(row));
    st_bank_account account;
    m_doc.LoadBankAccount(id, &account);
    // The id and the record as loaded are kept for OnStore, which passes both to
    // BankAccountsData::Store.
    m_editedId = id;
    m_loaded = account;
    m_bankName->setText(account.name);
    m_branch->setText(account.branch);
    m_bic->setText(account.code);
    m_iban->setText(account.acc);
    m_default->setChecked(account.defacc == 1);
    ShowEditor(true);
    FocusAndSelectAll(m_bankName);
    // Cleared after the fields are filled, so a freshly loaded account counts as unchanged.
    m_unsaved = 0;
    UpdateButtons();
}

// The fields are checked as name, BIC, then IBAN. The first empty one gets the focus and a
// balloon, and the others are not checked.
bool CBanksDlg::CheckRequired() {
    const struct {
        CNumericEdit* field;
        QString title;
        QString text;
    } required[] = {
        {m_bankName, u"Въведете името на банката"_s,
         u"Името на банката се въвежда така, както бихте искали да се отпечатва в документите."_s},
        {m_bic, u"Въведете BIC код"_s, u"Въвеждането на BIC кода на банката е задължително."_s},
        {m_iban, u"Въведете IBAN"_s, u"Пропуснали сте да въведете IBAN на банковата сметка."_s},
    };
    for (const auto& [field, title, text] : required) {
        if (field->text().isEmpty()) {
            FocusAndSelectAll(field);
            ShowBalloonAtWindow(title, text, QPointer<QWidget>(field));
            return false;
        }
    }
    return true;
}

// A linear search by the id in the item data. -1 means the account is not in the list, as with a
// new one.
int CBanksDlg::RowOfId(int id) const {
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (m_list->GetItemData(row) == id)
            return row;
    }
    return -1;
}

// Any earlier selection is cleared before the row is selected.
void CBanksDlg::SelectRow(int row) {
    m_list->clearSelection();
    m_list->SelectItem(row);
}

void CBanksDlg::OnStore() {
    if (!CheckRequired())
        return;
    st_bank_account account;
    // An id of 0 is passed when a new account is being stored.
    account.id = m_editedId;
    account.name = m_bankName->text();
    account.branch = m_branch->text();
    account.code = m_bic->text();
    account.acc = m_iban->text();
    account.defacc = m_default->isChecked() ? 1 : 0;
    int id = 0;
    {
        const WaitCursor wait;
        // Store answers the account's id, which is the new one for a new account.
        id = BankAccountsData::Store(m_doc, account, m_loaded);
    }
    // After a reported failure nothing was stored: the editor keeps the input for another try.
    if (id == 0)
        return;
    account.id = id;
    // An existing row is rewritten in place, and a new account gets a new row at the end.
    int row = RowOfId(id);
    if (row < 0)
        row = m_list->InsertItem(m_list->GetItemCount(), QString());
    SetRowTexts(row, account);
    // A new default account first clears every row's mark, so at most one row shows "*". A
    // non-default save then clears only its own row's mark.
    if (account.defacc == 1) {
        for (int other = 0; other < m_list->GetItemCount(); ++other)
            m_list->SetItemText(other, 0, QString());
    }
    m_list->SetItemText(row, 0, account.defacc == 1 ? u"*"_s : QString());
    SelectRow(row);
    ClearEditor();
    ShowEditor(false);
    m_list->setFocus();
    m_changed = 1;
    UpdateButtons();
}

void CBanksDlg::OnDelete() {
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0)
        return;
    // Any answer other than Yes leaves the account alone.
    if (ShowMessageBox(u"Изтриване на тази банкова сметка?"_s, mb::YesNo | mb::IconWarning, u"Изтриване"_s) !=
        mb::IdYes)
        return;
    const int id = static_cast<int>(m_list->GetItemData(row));
    bool removed = false;
    {
        const WaitCursor wait;
        // An account whose use cannot be verified stays: documents may still name it.
        removed = BankAccountsData::Remove(m_doc, id) != BankAccountsData::Removal::Failed;
    }
    // After a reported failure the account stays in the list, as it stays in the database.
    if (!removed)
        return;
    // If the deleted account is the one open in the editor, the editor is cleared and hidden, so a
    // later store cannot use the removed id.
    if (id == m_editedId) {
        ClearEditor();
        ShowEditor(false);
    }
    m_list->DeleteItem(row);
    // The selection moves to the first row, because the deleted row's neighbours have shifted.
    if (m_list->GetItemCount() > 0) {
        SelectRow(0);
        m_list->setFocus();
    }
    m_changed = 1;
    UpdateButtons();
}

void CBanksDlg::OnEdited() {
    // Buttons are refreshed on each edit, so the store button enables as soon as name, IBAN and
    // BIC are all filled.
    m_unsaved = 1;
    UpdateButtons();
}
