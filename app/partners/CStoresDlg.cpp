/*
 * Keeps the firm's stores in a searchable list with an editor below it for one store's name,
 * place, MOL, invoice range, hidden flag and allowed users. OnNew and OnChange open the editor by
 * setting m_creating or m_editing, and each edit sets m_unsaved. OnStore builds an st_store from
 * the widgets and hands it to StoresData::Store together with m_shown, the store as it was loaded.
 * It then reloads the list and reselects the saved store. SetControlState runs after every change
 * of these flags or of the selection, and derives from them which buttons work and which fields
 * are writable. An event filter turns Enter into opening the selected store or saving the open
 * one.
 */
#include "app/partners/CStoresDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/StoresData.h"
#include "app/data/UserRight.h"
#include "app/data/UsersData.h"
#include "app/partners/TextBox.h"
#include "app/partners/UnsavedInput.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/TypedComparer.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/SmallHelpers.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// OnNumberEdited compares the box's text length against this limit.
constexpr int LongestInvoiceNumber = 10;

bool IsEnterPressed(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The invoice-range boxes refuse negatives and start at "0". The prefix is the caption shown
// inside the box.
CNumericEdit* NewNumberBox(const QString& prefix, QWidget* parent) {
    auto* edit = new CNumericEdit(parent);
    edit->SetAllowNegative(0);
    edit->SetMaxPrecision(1, 0);
    edit->SetPrefix(prefix, 0, 0);
    edit->setText(u"0"_s);
    return edit;
}

// With automatic numbering on, the range columns show "-" instead of the numbers. For example,
// invoice_auto 1 with invoice_from 500 lists "-".
QString RangeText(const st_store& store, long long number) {
    return store.invoice_auto == 1 ? u"-"_s : QString::number(number);
}

} // namespace

CStoresDlg::CStoresDlg(CBrinvastelDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_list(new CSortedListCtrl(this)),
      m_new(new QPushButton(u"НОВ ОБЕКТ"_s, this)), m_change(new QPushButton(u"ПРОМЯНА"_s, this)),
      m_delete(new QPushButton(this)), m_search(new QPushButton(u" ТЪРСЕНЕ..."_s, this)),
      m_clearSearch(new QPushButton(this)), m_name(NewTextBox(this)), m_city(NewTextBox(this)),
      m_mol(NewTextBox(this)),
      m_auto(new QCheckBox(u"автоматичен диапазон в номерацията на фактурите"_s, this)),
      m_from(NewNumberBox(u"ОТ Ф-РА №"_s, this)), m_to(NewNumberBox(u"ДО Ф-РА №"_s, this)),
      m_hidden(new QCheckBox(u"обектът е скрит"_s, this)), m_users(new QListWidget(this)),
      m_store(new QPushButton(u"запис"_s, this)) {
    setWindowTitle(u"номенклатура на складовите обекти"_s);
    PaintFormBackground(this);
    auto* heading = new QLabel(u"СКЛАДОВИ ОБЕКТИ"_s, this);
    heading->setFont(QFont(u"Arial"_s, 13, QFont::Bold));
    m_delete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    m_clearSearch->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));

    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFont(QFont(u"Arial"_s, 10));
    // The fourth column, invoice_auto as 0 or 1, is given width 0.
    const struct {
        const char16_t* caption;
        Qt::Alignment alignment;
        int width;
    } columns[] = {
        {u"наименование на обекта", Qt::AlignLeft, 250},
        {u"населено място", Qt::AlignLeft, 120},
        {u"МОЛ", Qt::AlignLeft, 120},
        {u"авт. ном. на ф-рите", Qt::AlignLeft, 0},
        {u"от ф-ра №", Qt::AlignCenter, 90},
        {u"до ф-ра №", Qt::AlignCenter, 90},
        {u"скрит", Qt::AlignCenter, 50},
    };
    int index = 0;
    for (const auto& column : columns) {
        m_list->InsertColumn(index, QString::fromUtf16(column.caption), column.alignment,
                             CBrinvastelApp::ScaleForDpi(column.width, 0));
        // Every column, the invoice numbers too, is typed as text for sorting.
        m_list->SetColumnType(index, SortType::Text);
        ++index;
    }
    m_list->SetTypedSort(1);
    QPalette header = m_list->horizontalHeader()->palette();
    header.setColor(QPalette::ButtonText, QColor(0, 100, 255));
    m_list->horizontalHeader()->setPalette(header);
    m_list->setMinimumWidth(740);

    auto* usersGroup = new QGroupBox(u"разрешени потребители"_s, this);
    auto* usersLayout = new QVBoxLayout(usersGroup);
    usersLayout->addWidget(m_users);
    m_users->setFont(font());

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(u"НАИМЕНОВАНИЕ НА ОБЕКТА"_s, this), 0, 0, 1, 2);
    fields->addWidget(m_name, 1, 0, 1, 2);
    fields->addWidget(new QLabel(u"НАСЕЛЕНО МЯСТО"_s, this), 2, 0);
    fields->addWidget(new QLabel(u"МОЛ"_s, this), 2, 1);
    fields->addWidget(m_city, 3, 0);
    fields->addWidget(m_mol, 3, 1);
    fields->addWidget(m_auto, 4, 0, 1, 2);
    fields->addWidget(m_from, 5, 0);
    fields->addWidget(m_to, 5, 1);
    fields->addWidget(m_hidden, 6, 0);
    fields->addWidget(m_store, 6, 1);
    fields->addWidget(usersGroup, 0, 2, 7, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_new, m_change, m_delete, m_search, m_clearSearch})
        buttons->addWidget(button);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    // The dialog takes exactly the size of its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(heading);
    layout->addLayout(buttons);
    layout->addWidget(m_list);
    layout->addLayout(fields);

    connect(m_new, &QPushButton::clicked, this, &CStoresDlg::OnNew);
    connect(m_change, &QPushButton::clicked, this, &CStoresDlg::OnChange);
    connect(m_delete, &QPushButton::clicked, this, &CStoresDlg::OnDelete);
    connect(m_search, &QPushButton::clicked, this, &CStoresDlg::OnSearch);
    connect(m_clearSearch, &QPushButton::clicked, this, &CStoresDlg::OnClearSearch);
    connect(m_store, &QPushButton::clicked, this, &CStoresDlg::OnStore);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &CStoresDlg::OnChange);
    // A selection change re-enables or disables the change and delete buttons.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CStoresDlg::SetControlState);
    // Name, city and MOL are text boxes. Typing in them only marks the input unsaved.
    for (CNumericEdit* field : {m_name, m_city, m_mol})
        connect(field, &QLineEdit::textEdited, this, &CStoresDlg::OnEdited);
    // The number boxes go through OnNumberEdited, which also enforces the digit limit.
    connect(m_from, &QLineEdit::textEdited, this, [this] { OnNumberEdited(m_from); });
    connect(m_to, &QLineEdit::textEdited, this, [this] { OnNumberEdited(m_to); });
    connect(m_auto, &QCheckBox::clicked, this, &CStoresDlg::OnAutoClicked);
    connect(m_hidden, &QCheckBox::clicked, this, &CStoresDlg::OnEdited);
    connect(m_users, &QListWidget::itemChanged, this, &CStoresDlg::OnEdited);
    // The filter watches the list and every editor widget, so that Enter is handled by
    // eventFilter.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_list, m_name, m_city, m_mol, m_auto, m_from,
                                                           m_to, m_hidden, m_users})
        widget->installEventFilter(this);

    // The editor starts idle, with nothing open and nothing unsaved. SetControlState therefore
    // leaves the fields read-only and the save button disabled.
    m_auto->setChecked(true);
    FillList();
    FillUsers(QString());
    m_unsaved = 0;
    SetControlState();
    m_list->setFocus();
}

CNumericEdit* CStoresDlg::Field(int id) const {
    switch (id) {
    case IdcName:
        return m_name;
    case IdcCity:
        return m_city;
    case IdcMol:
        return m_mol;
    case IdcInvoiceFrom:
        return m_from;
    case IdcInvoiceTo:
        return m_to;
    default:
        return nullptr;
    }
}

QCheckBox* CStoresDlg::CheckBox(int id) const {
    return id == IdcAuto ? m_auto : id == IdcHidden ? m_hidden : nullptr;
}

QPushButton* CStoresDlg::Button(int id) const {
    switch (id) {
    case IdcNew:
        return m_new;
    case IdcChange:
        return m_change;
    case IdcDelete:
        return m_delete;
    case IdcSearch:
        return m_search;
    case IdcClearSearch:
        return m_clearSearch;
    case IdcStore:
        return m_store;
    default:
        return nullptr;
    }
}

bool CStoresDlg::IsEditorWidget(QObject* object) const {
    return object == m_name || object == m_city || object == m_mol || object == m_auto || object == m_from ||
           object == m_to || object == m_hidden || object == m_users;
}

// Enter on the list opens the selected store, just as a double click does. Enter in an editor
// widget saves only while the editor is open. Either way the key is consumed, so it does not reach
// the dialog's own Enter handling.
bool CStoresDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_list && IsEnterPressed(key)) {
        OnChange();
        return true;
    }
    if (IsEditorWidget(watched) && IsEnterPressed(key)) {
        if (m_creating == 1 || m_editing == 1)
            OnStore();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Clears the list and reloads every store into m_stores. It then lists only those that match the
// search text. When the load fails, it returns with the list empty.
void CStoresDlg::FillList() {
    m_list->DeleteAllItems();
    {
        const WaitCursor wait;
        if (!StoresData::LoadAll(m_doc, &m_stores))
            return;
    }
    for (const st_store& store : std::as_const(m_stores)) {
        // Stores for which FindStringMatch reports no match are left out of the list, but m_stores
        // still holds them.
        if (FindStringMatch(m_searchText, store.description, 0) == 0)
            continue;
        const int row = m_list->InsertItem(m_list->GetItemCount(), store.description);
        m_list->SetItemText(row, 1, store.city);
        m_list->SetItemText(row, 2, store.mol);
        m_list->SetItemText(row, 3, QString::number(store.invoice_auto));
        m_list->SetItemText(row, 4, RangeText(store, store.invoice_from));
        m_list->SetItemText(row, 5, RangeText(store, store.invoice_to));
        m_list->SetItemText(row, 6, store.is_hidden == 1 ? u"✔"_s : QString());
        // The row carries the store id. OnChange, OnDelete and RowOfId go by this id, because row
        // numbers change with the search filter.
        m_list->SetItemData(row, store.id);
    }
    // The focus rests on the list: its first row is chosen, so that Enter opens a store for a change
    // at once.
    m_list->SelectItem(0);
}

// Lists the user names with a tick box each, ticking those named in allowed. For example, "A;B;"
// ticks A and B. Signals are blocked, so filling does not reach OnEdited through itemChanged.
void CStoresDlg::FillUsers(const QString& allowed) {
    const QSignalBlocker quiet(m_users);
    m_users->clear();
    QStringList names;
    if (!m_doc.GetUserNames(CBrinvastelDoc::UserNames::AllBut, QString(), &names))
        return;
    for (const QString& name : std::as_const(names)) {
        // A name holding ";" (stored by an older version) cannot be listed without naming others.
        if (!UsersData::IsStorableName(name))
            continue;
        auto* item = new QListWidgetItem(name, m_users);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(allowed.split(u';').contains(name) ? Qt::Checked : Qt::Unchecked);
    }
}

// Joins the ticked names, each followed by ";". For example, A and C ticked give "A;C;", the form
// FillUsers splits. The result is empty when nothing is ticked.
QString CStoresDlg::CheckedUsers() const {
    QString users;
    for (int row = 0; row < m_users->count(); ++row) {
        if (m_users->item(row)->checkState() == Qt::Checked)
            users += m_users->item(row)->text() + u';';
    }
    return users;
}

// The save button needs unsaved input, and change and delete need a selected row. Fields are
// writable only while the editor is open. The range boxes also need automatic numbering off.
void CStoresDlg::SetControlState() {
    const bool open = m_creating == 1 || m_editing == 1;
    const bool selected = m_list->GetFirstSelectedItem() >= 0;
    m_store->setEnabled(m_unsaved == 1);
    m_change->setEnabled(selected);
    m_delete->setEnabled(selected);
    for (CNumericEdit* field : {m_name, m_city, m_mol})
        field->setReadOnly(!open);
    for (CNumericEdit* field : {m_from, m_to})
        field->setReadOnly(!open || m_auto->isChecked());
    m_auto->setEnabled(open);
    m_hidden->setEnabled(open);
    m_users->setEnabled(open);
}

void CStoresDlg::ShowStore(const st_store& store) {
    m_name->setText(store.description);
    m_city->setText(store.city);
    m_mol->setText(store.mol);
    m_auto->setChecked(store.invoice_auto == 1);
    m_from->setText(QString::number(store.invoice_from));
    m_to->setText(QString::number(store.invoice_to));
    // These copies let OnNumberEdited put back the last accepted text when an edit is refused.
    m_fromShown = m_from->text();
    m_toShown = m_to->text();
    m_hidden->setChecked(store.is_hidden == 1);
    FillUsers(store.users);
    m_editedId = store.id;
    // The store as shown: its save writes only what the operator changed from it.
    m_shown = store;
}

// The text fields are cleared first. ShowStore with a default store then resets the rest of the
// editor and m_shown.
void CStoresDlg::EndEditing() {
    for (CNumericEdit* field : {m_name, m_city, m_mol})
        field->clear();
    ShowStore(st_store());
    m_unsaved = 0;
    m_creating = 0;
    m_editing = 0;
}

void CStoresDlg::OnNew() {
    if (RefuseWithoutRight(m_doc, UserRight::CreateStores) || !MayDropUnsavedInput(m_unsaved))
        return;
    ShowStore(st_store());
    m_creating = 1;
    m_editing = 0;
    // This is reset after ShowStore, so showing the empty store does not count as an edit.
    m_unsaved = 0;
    SetControlState();
    FocusAndSelectAll(m_name);
}

void CStoresDlg::OnChange() {
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0 || RefuseWithoutRight(m_doc, UserRight::ChangeStores) || !MayDropUnsavedInput(m_unsaved))
        return;
    // The row's item data is the store id. The loaded store with that id fills the editor.
    const int id = static_cast<int>(m_list->GetItemData(row));
    for (const st_store& store : std::as_const(m_stores)) {
        if (store.id == id)
            ShowStore(store);
    }
    m_creating = 0;
    m_editing = 1;
    m_unsaved = 0;
    FocusAndSelectAll(m_name);
    SetControlState();
}

void CStoresDlg::OnDelete() {
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0 || RefuseWithoutRight(m_doc, UserRight::DeleteStores))
        return;
    const int id = static_cast<int>(m_list->GetItemData(row));
    // Id 0 is the main store, which is never deleted here.
    if (id == 0) {
        ShowMessageBox(u"Не можете да изтривате основния склад!"_s, mb::Ok | mb::IconError);
        return;
    }
    // The store open in the editor cannot be deleted.
    if (m_editing == 1 && id == m_editedId) {
        ShowMessageBox(u"Не можете да изтривате обект, докато го редактирате!"_s, mb::Ok | mb::IconError);
        return;
    }
    if (ShowMessageBox(u"Изтриване на този запис?"_s, mb::YesNo) != mb::IdYes)
        return;
    StoresData::Removal removal = StoresData::Removal::Failed;
    {
        const WaitCursor wait;
        // A store whose use cannot be verified is not deleted: documents may still name it.
        removal = StoresData::Remove(m_doc, id);
    }
    if (removal == StoresData::Removal::CheckFailed)
        ShowMessageBox(u"Не може да се провери дали документи използват обекта. Обектът не е изтрит."_s,
                       mb::Ok | mb::IconError);
    // Both a real deletion and hiding a used store change the table, so either reloads the list.
    const bool done = removal == StoresData::Removal::Deleted || removal == StoresData::Removal::Hidden;
    // After a reported failure the list stays as the table stayed.
    if (done)
        FillList();
    SetControlState();
    m_list->setFocus();
}

// FromAfterTo gets its own message. Any other refused range is reported as overlapping the store
// named in other.
void CStoresDlg::ShowRefusedRange(StoresData::Range range, const QString& other) {
    if (range == StoresData::Range::FromAfterTo)
        ShowMessageBox(u"Началният номер на диапазона не може да бъде по-голям от крайния."_s,
                       mb::Ok | mb::IconError);
    else
        ShowMessageBox(u"Диапазонът на фактурите се застъпва с диапазона на обект \"%1\"."_s.arg(other),
                       mb::Ok | mb::IconError);
    FocusAndSelectAll(m_from);
}

void CStoresDlg::OnStore() {
    // Saving needs an open editor with unsaved input. Otherwise Enter and the button do nothing.
    if (m_unsaved == 0 || (m_creating == 0 && m_editing == 0))
        return;
    st_store store;
    // -1 marks a new store, and an edited store keeps its id.
    store.id = m_creating == 1 ? -1 : m_editedId;
    store.description = m_name->text();
    store.city = m_city->text();
    store.mol = m_mol->text();
    store.invoice_auto = m_auto->isChecked() ? 1 : 0;
    // With automatic numbering on, the range is stored as 0 and 0 whatever the boxes show. For
    // example, boxes showing 100 and 200 store 0 and 0.
    store.invoice_from = store.invoice_auto == 1 ? 0 : m_from->text().toLongLong();
    store.invoice_to = store.invoice_auto == 1 ? 0 : m_to->text().toLongLong();
    store.users = CheckedUsers();
    store.is_hidden = m_hidden->isChecked() ? 1 : 0;
    StoresData::Range range = StoresData::Range::Valid;
    QString other;
    int id = -1;
    {
        const WaitCursor wait;
        // Store returns the saved store's id, or a negative value when nothing was stored. It
        // reports a refused range through range and other.
        id = StoresData::Store(m_doc, store, m_shown, &range, &other);
    }
    if (range != StoresData::Range::Valid)
        ShowRefusedRange(range, other);
    // After a refusal or a reported failure nothing was stored: the editor keeps the input.
    if (id < 0)
        return;
    EndEditing();
    FillList();
    // The saved store is selected again by id. If the search filter leaves it out, the row stays
    // -1 and FillList's first-row selection remains.
    const int row = RowOfId(id);
    if (row >= 0) {
        m_list->clearSelection();
        m_list->SelectItem(row);
    }
    SetControlState();
    m_list->setFocus();
}

void CStoresDlg::OnSearch() {
    CEditValueDlg prompt(1, 0.0, m_searchText, 1, 1, -1, 0, this);
    prompt.setWindowTitle(u"Търсене"_s);
    // A cancelled prompt keeps the old search text and the list as it is.
    if (prompt.DoModal() != mb::IdOk)
        return;
    m_searchText = prompt.GetText();
    FillList();
    SetControlState();
}

void CStoresDlg::OnClearSearch() {
    m_searchText.clear();
    FillList();
    SetControlState();
}

void CStoresDlg::OnAutoClicked() {
    m_unsaved = 1;
    // Ticking resets both numbers and their restore copies to "0". Unticking leaves them as they
    // are, and SetControlState makes the boxes writable.
    if (m_auto->isChecked()) {
        m_from->setText(u"0"_s);
        m_to->setText(u"0"_s);
        m_fromShown = m_toShown = u"0"_s;
    }
    SetControlState();
}

void CStoresDlg::OnNumberEdited(CNumericEdit* box) {
    m_unsaved = 1;
    QString& shown = box == m_from ? m_fromShown : m_toShown;
    // The boxes take digits only: a number of more than ten digits has more than ten characters.
    if (box->text().size() > LongestInvoiceNumber) {
        ShowMessageBox(u"Номерът на фактурата не може да съдържа повече от 10 цифри."_s,
                       mb::Ok | mb::IconError);
        box->setText(shown);
    } else {
        shown = box->text();
    }
    SetControlState();
}

void CStoresDlg::OnEdited() {
    m_unsaved = 1;
    SetControlState();
}

// Searches the listed rows by their item data, returning -1 when the id is not listed.
int CStoresDlg::RowOfId(int id) const {
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (m_list->GetItemData(row) == id)
            return row;
    }
    return -1;
}
