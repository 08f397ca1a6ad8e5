/*
 * Manages the program's users: a list of every user, an editor for one user's names, password,
 * signing code and admin or deactivated flags, a tree of rights and a list of stores the user may
 * enter. Rights live in m_permissions, a string of '0'/'1' by rights position, which the tree
 * mirrors through SetTreeChecks and updates through UsersData::WithPermission. OnNew or OnEdit
 * fills the editor, and each change sets m_unsaved. OnStore checks the input, builds an st_user on
 * top of m_user and hands it with the password, the ticked store ids and m_loaded to
 * UsersData::Store, then reloads everything. m_filling is raised around every programmatic tick
 * change so the change handlers ignore it. Enter and Esc go through accept and reject.
 */
#include "app/partners/CUsersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UsersData.h"
#include "app/partners/TextBox.h"
#include "app/partners/UnsavedInput.h"
#include "app/partners/UserRightsTable.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/CLoginDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/PageScroller.h"
#include "app/shell/widgets/TypedComparer.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/SmallHelpers.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A string of '1's, kRightsPositions long: a new user starts with every right.
QString FullRights() {
    return QString(st_user::kRightsPositions, u'1');
}

// BuildRightsTree stores each item's rights position in column 0's UserRole. This reads it back.
int PositionOf(const QTreeWidgetItem* item) {
    return item->data(0, Qt::UserRole).toInt();
}

// The rights' captions by their position, as the tree shows them.
const QHash<int, QString>& RightCaptions() {
    // Built once, on the first call, from UserRightsTable. If two entries share a position, the
    // later caption wins. UsersData::Store receives this table.
    static const QHash<int, QString> captions = [] {
        QHash<int, QString> byPosition;
        for (const UserRightEntry& right : UserRightsTable())
            byPosition.insert(right.position, right.caption);
        return byPosition;
    }();
    return captions;
}

QPushButton* NewButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    // Without auto-default, a focused button does not take Enter as its own press, so Enter
    // reaches keyPressEvent.
    button->setAutoDefault(false);
    return button;
}

// A text box that shows its caption as a prefix inside the field.
CNumericEdit* NewPrefixedBox(const QString& prefix, QWidget* parent) {
    CNumericEdit* box = NewTextBox(parent);
    box->SetPrefix(prefix, 0, 0);
    return box;
}

} // namespace

CUsersDlg::CUsersDlg(CBrinvastelDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_list(new CSortedListCtrl(this)),
      m_userName(NewPrefixedBox(u" ПОТРЕБИТЕЛ:"_s, this)),
      m_realName(NewPrefixedBox(u" ИМЕ И ФАМИЛИЯ:"_s, this)), m_password(NewPrefixedBox(u" ПАРОЛА:"_s, this)),
      m_passwordRepeat(NewPrefixedBox(u" ПОВТОРЕТЕ ПАРОЛАТА:"_s, this)),
      m_signingCode(NewPrefixedBox(u" ИД. ШИФЪР:"_s, this)), m_admin(new QCheckBox(u"администратор"_s, this)),
      m_deactivated(new QCheckBox(u"потребителят е деактивиран"_s, this)), m_rights(new QTreeWidget(this)),
      m_stores(new QListWidget(this)), m_new(NewButton(u"създай нов потребител"_s, this)),
      m_edit(NewButton(u"редактирай потребителя"_s, this)), m_deactivate(NewButton(u"деактивирай"_s, this)),
      m_grantAll(NewButton(u"делегирай всички права"_s, this)),
      m_revokeAll(NewButton(u"отнеми всички права"_s, this)),
      m_copyRights(NewButton(u"копирай правата от друг потребител"_s, this)),
      m_allStores(NewButton(u"дай достъп до всички обекти"_s, this)), m_store(NewButton(u"запиши"_s, this)),
      m_exit(NewButton(u"изход"_s, this)) {
    setWindowTitle(u"потребители и права за достъп"_s);
    // Both password boxes hide what is typed.
    m_password->setEchoMode(QLineEdit::Password);
    m_passwordRepeat->setEchoMode(QLineEdit::Password);

    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    const struct {
        const char16_t* caption;
        Qt::Alignment alignment;
        int width;
    } columns[] = {
        {u"потребител", Qt::AlignLeft, 130}, {u"име и фамилия", Qt::AlignLeft, 230},
        {u"тип", Qt::AlignLeft, 100},        {u"статус", Qt::AlignCenter, 100},
        {u"ид. шифър", Qt::AlignLeft, 85},
    };
    int index = 0;
    for (const auto& column : columns) {
        m_list->InsertColumn(index, QString::fromUtf16(column.caption), column.alignment,
                             CBrinvastelApp::ScaleForDpi(column.width, 0));
        m_list->SetColumnType(index, SortType::Text);
        ++index;
    }
    m_list->SetTypedSort(1);
    // The full name takes whatever width the other columns leave.
    m_list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The dialog's minimum list size.
    m_list->setMinimumSize(680, 170);

    m_rights->setHeaderHidden(true);
    m_rights->setMinimumSize(420, 300);
    // The rights' texts are shown whole: the column is as wide as the longest, and the tree scrolls
    // sideways when that is wider than the tree.
    m_rights->header()->setStretchLastSection(false);
    m_rights->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_stores->setMinimumWidth(220);

    auto* listButtons = new QHBoxLayout;
    for (QPushButton* button : {m_new, m_edit, m_deactivate})
        listButtons->addWidget(button);
    listButtons->addStretch(1);

    auto* fields = new QGridLayout;
    fields->addWidget(m_userName, 0, 0);
    fields->addWidget(m_realName, 0, 1);
    fields->addWidget(m_password, 1, 0);
    fields->addWidget(m_passwordRepeat, 1, 1);
    fields->addWidget(m_signingCode, 2, 0);
    fields->addWidget(m_admin, 2, 1);
    fields->addWidget(m_deactivated, 3, 1);

    auto* rightsButtons = new QHBoxLayout;
    for (QPushButton* button : {m_grantAll, m_revokeAll, m_copyRights})
        rightsButtons->addWidget(button);
    auto* storesColumn = new QVBoxLayout;
    storesColumn->addWidget(m_stores);
    storesColumn->addWidget(m_allStores);
    auto* rightsRow = new QHBoxLayout;
    rightsRow->addWidget(m_rights, 1);
    rightsRow->addLayout(storesColumn);

    auto* closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(m_store);
    closing->addWidget(m_exit);

    // The users and their rights scroll on a small screen; the closing row stays in view.
    auto* users = new QVBoxLayout;
    users->addLayout(listButtons);
    users->addWidget(m_list);
    users->addLayout(fields);
    users->addLayout(rightsButtons);
    users->addLayout(rightsRow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageScroller::OfLayout(users));
    layout->addLayout(closing);

    connect(m_new, &QPushButton::clicked, this, &CUsersDlg::OnNew);
    connect(m_edit, &QPushButton::clicked, this, &CUsersDlg::OnEdit);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &CUsersDlg::OnEdit);
    connect(m_deactivate, &QPushButton::clicked, this, &CUsersDlg::OnDeactivate);
    connect(m_grantAll, &QPushButton::clicked, this, [this] { SetAllRights(true); });
    connect(m_revokeAll, &QPushButton::clicked, this, [this] { SetAllRights(false); });
    connect(m_copyRights, &QPushButton::clicked, this, &CUsersDlg::OnCopyRights);
    connect(m_allStores, &QPushButton::clicked, this, &CUsersDlg::OnAllStores);
    connect(m_store, &QPushButton::clicked, this, &CUsersDlg::OnStore);
    connect(m_exit, &QPushButton::clicked, this, &CUsersDlg::reject);
    connect(m_admin, &QCheckBox::clicked, this, &CUsersDlg::OnAdminClicked);
    connect(m_deactivated, &QCheckBox::clicked, this, &CUsersDlg::OnEdited);
    for (CNumericEdit* field : {m_userName, m_realName, m_password, m_passwordRepeat, m_signingCode})
        connect(field, &QLineEdit::textEdited, this, &CUsersDlg::OnEdited);
    // OnRightChanged checks m_filling itself, as the store lambda below does.
    connect(m_rights, &QTreeWidget::itemChanged, this, &CUsersDlg::OnRightChanged);
    // Only ticks the operator makes count as edits. Fills and bulk ticks raise m_filling.
    connect(m_stores, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            OnEdited();
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CUsersDlg::UpdateControls);

    // The stores must exist before OnEdit reads them, and the tree must exist before SetTreeChecks
    // can tick it.
    LoadStores();
    LoadList();
    BuildRightsTree();
    SetTreeChecks(m_permissions);
    UpdateControls();
    m_list->setFocus();
}

CNumericEdit* CUsersDlg::Field(int id) const {
    switch (id) {
    case IdcUserName:
        return m_userName;
    case IdcRealName:
        return m_realName;
    case IdcPassword:
        return m_password;
    case IdcPasswordRepeat:
        return m_passwordRepeat;
    case IdcSigningCode:
        return m_signingCode;
    default:
        return nullptr;
    }
}

QCheckBox* CUsersDlg::Box(int id) const {
    return id == IdcAdmin ? m_admin : id == IdcDeactivated ? m_deactivated : nullptr;
}

// The map is built on each call. An unknown id gives nullptr, QHash's default value.
QPushButton* CUsersDlg::Button(int id) const {
    const QHash<int, QPushButton*> buttons = {{IdcNew, m_new},
                                              {IdcEdit, m_edit},
                                              {IdcDeactivate, m_deactivate},
                                              {IdcGrantAll, m_grantAll},
                                              {IdcRevokeAll, m_revokeAll},
                                              {IdcCopyRights, m_copyRights},
                                              {IdcAllStores, m_allStores},
                                              {IdcStore, m_store},
                                              {IdcExit, m_exit}};
    return buttons.value(id);
}

void CUsersDlg::LoadList() {
    m_list->DeleteAllItems();
    QList<UsersData::Listed> users;
    {
        const WaitCursor wait;
        if (!UsersData::LoadList(m_doc, &users))
            return;
    }
    // The rows come in descending order of name, each inserted at the top.
    for (const UsersData::Listed& user : std::as_const(users)) {
        // Inserting each row at the top reverses the order, so the list ends up ascending. For
        // example, C, B, A loads as A, B, C.
        m_list->InsertItem(0, user.username);
        m_list->SetItemText(0, 1, user.realname);
        m_list->SetItemText(0, 2, user.is_admin == 1 ? u"администратор"_s : u"оператор"_s);
        m_list->SetItemText(0, 3, user.is_deactivated == 1 ? u"деактивиран"_s : u"активен"_s);
        m_list->SetItemText(0, 4, user.signing_code);
    }
}

// Each item keeps the store id in UserRole and its users text in UserRole + 1. OnEdit reads both
// back for LoadForEdit, and OnStore sends the ticked ids. Items start unticked until a user is
// opened. On a failed load the list stays as it was.
void CUsersDlg::LoadStores() {
    QList<UsersData::StoreUsers> stores;
    if (!UsersData::LoadStores(m_doc, &stores))
        return;
    const QScopedValueRollback filling(m_filling, true);
    for (const UsersData::StoreUsers& store : std::as_const(stores)) {
        auto* item = new QListWidgetItem(store.description, m_stores);
        item->setData(Qt::UserRole, store.id);
        item->setData(Qt::UserRole + 1, store.users);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Entries with heading 0 become top-level items. Any other entry is hung under the heading item
// already met whose position equals its heading. The whole tree starts ticked and expanded, and
// m_filling keeps the ticks away from OnRightChanged.
void CUsersDlg::BuildRightsTree() {
    const QScopedValueRollback filling(m_filling, true);
    QHash<int, QTreeWidgetItem*> headings;
    for (const UserRightEntry& right : UserRightsTable()) {
        auto* item = right.heading == 0 ? new QTreeWidgetItem(m_rights)
                                        : new QTreeWidgetItem(headings.value(right.heading));
        item->setText(0, right.caption);
        item->setData(0, Qt::UserRole, right.position);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
        if (right.heading == 0)
            headings.insert(right.position, item);
    }
    m_rights->expandAll();
}

void CUsersDlg::SetCheck(QTreeWidgetItem* item, bool checked) {
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// Walks the two levels of the tree and ticks each item whose position holds 1 in permissions.
void CUsersDlg::SetTreeChecks(const QString& permissions) {
    const QScopedValueRollback filling(m_filling, true);
    for (int top = 0; top < m_rights->topLevelItemCount(); ++top) {
        QTreeWidgetItem* heading = m_rights->topLevelItem(top);
        SetCheck(heading, ExtractUserPermissionPos(permissions, PositionOf(heading)) == 1);
        for (int child = 0; child < heading->childCount(); ++child)
            SetCheck(heading->child(child),
                     ExtractUserPermissionPos(permissions, PositionOf(heading->child(child))) == 1);
    }
}

bool CUsersDlg::IsOwnAccount(const QString& username) const {
    return username == m_doc.GetCurrentUser().username;
}

void CUsersDlg::UpdateControls() {
    const bool open = m_creating == 1 || m_editing == 1;
    for (QWidget* widget : std::initializer_list<QWidget*>{m_admin, m_rights, m_stores, m_grantAll,
                                                           m_revokeAll, m_copyRights, m_allStores})
        widget->setEnabled(open);
    // Nobody deactivates their own account, and the administrator account is never deactivated.
    m_deactivated->setEnabled(open && !IsOwnAccount(m_userName->text()) &&
                              m_userName->text() != UsersData::AdminName());
    m_store->setEnabled(m_unsaved == 1);
    const bool selected = m_list->GetFirstSelectedItem() >= 0;
    m_edit->setEnabled(selected);
    m_deactivate->setEnabled(selected);
    // The user name is editable only for a new user, so an existing user keeps its name.
    m_userName->setReadOnly(m_creating != 1);
    for (CNumericEdit* field : {m_realName, m_password, m_passwordRepeat, m_signingCode})
        field->setReadOnly(!open);
}

// Returns the editor to idle with full rights in m_permissions and no stores ticked. The tree is
// not touched here, so callers follow with SetTreeChecks.
void CUsersDlg::ClearEditor() {
    m_creating = 0;
    m_editing = 0;
    m_unsaved = 0;
    for (CNumericEdit* field : {m_userName, m_realName, m_password, m_passwordRepeat, m_signingCode})
        field->clear();
    m_admin->setChecked(false);
    m_deactivated->setChecked(false);
    m_permissions = FullRights();
    m_user.Reset();
    m_loaded = UsersData::Loaded();
    const QScopedValueRollback filling(m_filling, true);
    for (int row = 0; row < m_stores->count(); ++row)
        m_stores->item(row)->setCheckState(Qt::Unchecked);
}

void CUsersDlg::OnNew() {
    if (!MayDropUnsavedInput(m_unsaved))
        return;
    ClearEditor();
    m_creating = 1;
    UpdateControls();
    // The tree shows the full rights ClearEditor put in m_permissions.
    SetTreeChecks(m_permissions);
    FocusAndSelectAll(m_userName);
}

void CUsersDlg::OnEdit() {
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0 || !MayDropUnsavedInput(m_unsaved))
        return;
    ClearEditor();
    m_editing = 1;
    const QString username = m_list->GetItemText(row, 0);
    m_userName->setText(username);
    QList<UsersData::StoreUsers> stores;
    // LoadForEdit gets every store with its id, description and users text, and reports the user's
    // allowed stores in m_loaded.
    for (int at = 0; at < m_stores->count(); ++at)
        stores.append({m_stores->item(at)->data(Qt::UserRole).toInt(), m_stores->item(at)->text(),
                       m_stores->item(at)->data(Qt::UserRole + 1).toString()});
    UsersData::LoadForEdit(m_doc, username, stores, &m_loaded);
    // m_user is the base OnStore builds on, so fields the editor does not show keep their loaded
    // values.
    m_user = m_loaded.user;
    m_admin->setChecked(m_user.is_admin == 1);
    m_realName->setText(m_user.realname);
    m_permissions = m_user.permissions;
    m_signingCode->setText(m_user.signing_code);
    m_deactivated->setChecked(m_user.is_deactivated == 1);
    SetTreeChecks(m_permissions);
    {
        const QScopedValueRollback filling(m_filling, true);
        for (int at = 0; at < m_stores->count(); ++at) {
            QListWidgetItem* store = m_stores->item(at);
            const bool allowed = m_loaded.allowedStores.contains(store->data(Qt::UserRole).toInt());
            store->setCheckState(allowed ? Qt::Checked : Qt::Unchecked);
        }
    }
    UpdateControls();
    FocusAndSelectAll(m_realName);
}

void CUsersDlg::OnAdminClicked() {
    m_unsaved = 1;
    // The operator cannot turn their own account into an operator account. The box is ticked again
    // before the message is shown.
    if (!m_admin->isChecked() && IsOwnAccount(m_userName->text())) {
        m_admin->setChecked(true);
        ShowMessageBox(u"Не можете да направите операторски собствения си акаунт!"_s, mb::Ok | mb::IconError);
    }
    UpdateControls();
}

void CUsersDlg::OnRightChanged(QTreeWidgetItem* item) {
    if (m_filling)
        return;
    const bool checked = item->checkState(0) == Qt::Checked;
    // For an administrator the click is undone under m_filling. Without m_filling, undoing it
    // would re-enter this handler.
    if (m_admin->isChecked()) {
        {
            const QScopedValueRollback filling(m_filling, true);
            SetCheck(item, !checked);
        }
        ShowMessageBox(u"Администраторите са потребители с пълни права в програмата. Можете да ограничавате "
                       u"правата само на оператори."_s,
                       mb::Ok | mb::IconError);
        return;
    }
    m_rights->setCurrentItem(item);
    m_permissions = UsersData::WithPermission(m_permissions, PositionOf(item), checked);
    // Changing a heading sets all its children the same way. Changing a child leaves its heading
    // as it is.
    if (item->parent() == nullptr) {
        const QScopedValueRollback filling(m_filling, true);
        for (int child = 0; child < item->childCount(); ++child) {
            SetCheck(item->child(child), checked);
            m_permissions = UsersData::WithPermission(m_permissions, PositionOf(item->child(child)), checked);
        }
    }
    OnEdited();
}

void CUsersDlg::SetAllRights(bool granted) {
    // Does nothing while the editor is idle.
    if (m_creating != 1 && m_editing != 1)
        return;
    const QScopedValueRollback filling(m_filling, true);
    for (int top = 0; top < m_rights->topLevelItemCount(); ++top) {
        QTreeWidgetItem* heading = m_rights->topLevelItem(top);
        SetCheck(heading, granted);
        m_permissions = UsersData::WithPermission(m_permissions, PositionOf(heading), granted);
        for (int child = 0; child < heading->childCount(); ++child) {
            SetCheck(heading->child(child), granted);
            m_permissions =
                UsersData::WithPermission(m_permissions, PositionOf(heading->child(child)), granted);
        }
    }
    m_unsaved = 1;
    UpdateControls();
}

void CUsersDlg::OnCopyRights() {
    CLoginDlg chooser(&m_doc, this, 0);
    chooser.SetChooseUserMode(m_editing == 1 ? m_userName->text() : QString());
    if (chooser.exec() != QDialog::Accepted)
        return;
    const QString chosen = chooser.GetSelectedUser();
    if (ShowMessageBox(u"Копиране на правата за достъп от потребителя "_s + chosen + u'?',
                       mb::YesNo | mb::IconQuestion) != mb::IdYes)
        return;
    st_user source;
    // If the chosen user cannot be loaded or has no permissions, m_permissions stays as it was.
    // The input is still marked unsaved.
    if (m_doc.LoadUser(chosen, &source) == 1 && !source.permissions.isEmpty())
        m_permissions = source.permissions;
    SetTreeChecks(m_permissions);
    m_unsaved = 1;
    UpdateControls();
}

void CUsersDlg::OnAllStores() {
    if (ShowMessageBox(u"Предоставяне на достъп на потребителя до всички обекти?"_s,
                       mb::YesNo | mb::IconQuestion) != mb::IdYes)
        return;
    // The ticks are made under m_filling, and this handler sets m_unsaved itself.
    const QScopedValueRollback filling(m_filling, true);
    for (int row = 0; row < m_stores->count(); ++row)
        m_stores->item(row)->setCheckState(Qt::Checked);
    m_unsaved = 1;
    UpdateControls();
}

void CUsersDlg::OnEdited() {
    m_unsaved = 1;
    UpdateControls();
}

void CUsersDlg::OnDeactivate() {
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0)
        return;
    const QString username = m_list->GetItemText(row, 0);
    // The own-account check comes before the confirmation and the admin-account check after it.
    if (IsOwnAccount(username)) {
        ShowMessageBox(u"Не можете да деактивирате собствения си потребителски акаунт!"_s,
                       mb::Ok | mb::IconError);
        return;
    }
    if (ShowMessageBox(u"Сигурни ли сте, че желаете това?"_s, mb::YesNo | mb::IconQuestion) != mb::IdYes)
        return;
    if (username == UsersData::AdminName()) {
        ShowMessageBox(u"Не можете да деактивирате служебния административен акаунт!"_s,
                       mb::Ok | mb::IconError);
        return;
    }
    bool done = false;
    {
        const WaitCursor wait;
        done = UsersData::Deactivate(m_doc, username);
    }
    if (!done)
        return;
    // Only the status cell changes when the user is not open in the editor. If the user is open,
    // the editor is dropped and the list reloaded.
    m_list->SetItemText(row, 3, u"деактивиран"_s);
    if ((m_creating == 1 || m_editing == 1) && m_userName->text() == username) {
        ClearEditor();
        LoadList();
        m_list->setFocus();
        SetTreeChecks(m_permissions);
    }
    UpdateControls();
}

// Always returns false, so CheckInput can return its result directly.
bool CUsersDlg::Refuse(const QString& text, QWidget* focus) {
    ShowMessageBox(text, mb::Ok | mb::IconError);
    FocusAndSelectAll(focus);
    return false;
}

bool CUsersDlg::CheckInput() {
    const QString username = m_userName->text();
    if (username.trimmed().isEmpty())
        return Refuse(u"Въведете потребителско име!"_s, m_userName);
    // Also an existing user's name from an older version: the stores' lists cannot hold it.
    if (!UsersData::IsStorableName(username))
        return Refuse(UsersData::NameRefusal(), m_userName);
    if (m_creating == 1) {
        bool failed = false;
        const bool exists = UsersData::Exists(m_doc, username, &failed);
        // A failed existence check stops the save without a message of its own here.
        if (failed)
            return false;
        if (exists)
            return Refuse(UsersData::TakenNameText(), m_userName);
        if (m_password->text().isEmpty())
            return Refuse(u"Въведете парола на новия потребител!"_s, m_password);
    }
    // Password and repeat must match in both modes. For example, "abc" against "abd" is refused
    // with the focus on the repeat box.
    if (m_password->text() != m_passwordRepeat->text())
        return Refuse(u"Паролата и повторението ѝ не съвпадат!"_s, m_passwordRepeat);
    return true;
}

void CUsersDlg::OnStore() {
    if ((m_creating != 1 && m_editing != 1) || !CheckInput())
        return;
    st_user user = m_user;
    user.username = m_userName->text();
    user.realname = m_realName->text();
    user.is_admin = m_admin->isChecked() ? 1 : 0;
    user.permissions = m_permissions;
    user.signing_code = m_signingCode->text();
    user.is_deactivated = m_deactivated->isChecked() ? 1 : 0;
    QList<int> allowedStores;
    for (int row = 0; row < m_stores->count(); ++row) {
        if (m_stores->item(row)->checkState() == Qt::Checked)
            allowedStores.append(m_stores->item(row)->data(Qt::UserRole).toInt());
    }
    bool stored = false;
    {
        const WaitCursor wait;
        // The last argument, m_creating == 1, tells Store to create a new user.
        stored = UsersData::Store(m_doc, user, m_creating == 1, m_password->text(), allowedStores, m_loaded,
                                  RightCaptions());
    }
    // After a reported failure nothing was stored: the editor keeps the input for another try.
    if (!stored)
        return;
    // The stores are reloaded so that each item's users text reflects the save.
    m_stores->clear();
    LoadStores();
    ClearEditor();
    LoadList();
    SetTreeChecks(m_permissions);
    // The saved user is found by name in the reloaded list and selected.
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (m_list->GetItemText(row, 0) == user.username)
            m_list->SelectItem(row);
    }
    m_list->setFocus();
    UpdateControls();
}

void CUsersDlg::accept() {
    // Enter stores the user in the editor; with the editor idle it closes the dialog.
    if (m_creating == 1 || m_editing == 1) {
        // With the editor open and nothing unsaved, Enter does nothing.
        if (m_unsaved == 1)
            OnStore();
        return;
    }
    QDialog::accept();
}

void CUsersDlg::keyPressEvent(QKeyEvent* event) {
    // Only plain Enter or keypad Enter goes to accept. With other modifiers the key takes the
    // dialog's normal path.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier)) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CUsersDlg::reject() {
    // Both the exit button and Esc come here. With the editor open, the operator must confirm even
    // when nothing is unsaved.
    if ((m_creating == 1 || m_editing == 1) &&
        ShowMessageBox(u"Сигурни ли сте, че желаете да откажете промените и да излезете от този модул?"_s,
                       mb::YesNo | mb::IconWarning) != mb::IdYes)
        return;
    QDialog::reject();
}
