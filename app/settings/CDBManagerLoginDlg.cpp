/*
 * Runs the login dialog: a caption with the active database folder, a quick-switch menu, a
 * togglable list of favourite folders, and user and password entry. The constructor only builds
 * controls; the first show loads the folder list, the users and the last login, in that order.
 * m_folders backs both the list and the quick menu, whose action data hold ActiveFolderCommand
 * plus a slot, with ActiveFolderCommand alone marking the active folder. Ticking a row or choosing
 * a menu entry goes through SwitchDatabase, and ShowSwitched then updates the model, menu texts
 * and list. OK logs in, or asks to exit in choose-folder-only mode; reject always asks to exit.
 */
#include "app/settings/CDBManagerLoginDlg.h"
#include "app/shell/widgets/CommandMenu.h"

#include "app/data/BackupRestoreDlg.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/records/st_restore_job.h"
#include "app/settings/DbFavourites.h"
#include "app/settings/DbProgramEnd.h"
#include "app/settings/DbSwitch.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The folder as the caption label shows it: every separator with a space on either side, the two
// leading separators of a network path kept together, all in upper case.
QString DbFolderCaption(const QString& folder) {
    QString caption = folder;
    caption.replace(u"/"_s, u" / "_s);
    // Example: "//srv/db" becomes " /  / srv / db" after the first replace, then " // srv / db",
    // and " // SRV / DB" after toUpper.
    caption.replace(u" /  / "_s, u" // "_s);
    return caption.toUpper();
}

// A folder as a menu entry: an "&" is not a mnemonic.
QString DbFolderMenuText(const QString& folder) {
    QString text = folder;
    // "A&B" becomes "A&&B", which the menu shows as "A&B".
    return text.replace(u"&"_s, u"&&"_s);
}

QPushButton* MakeDbLoginButton(const QString& text, const QString& name, const QString& tip,
                               QWidget* parent) {
    // Auto-default is off so focusing one of these buttons never takes Enter from the login
    // button, the dialog's default.
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Only builds and connects the controls; nothing is read from the document or the profile until
// the first show.
CDBManagerLoginDlg::CDBManagerLoginDlg(CBrinvastelDoc* doc, int chooseFolderOnly, int listShown,
                                       QWidget* parent)
    : QDialog(parent), m_doc(doc), m_chooseFolderOnly(chooseFolderOnly), m_listShown(listShown) {
    setWindowTitle(u"Вход в Brinvastel"_s);
    setWindowIcon(QIcon(u":/shell/program.png"_s));
    PaintFormBackground(this);

    m_upperFrame = new QGroupBox(this);
    m_upperFrame->setObjectName(u"upperFrame"_s);

    // The caption label: the prefix in yellow, the folder in white, on grey.
    m_folderBox = new QFrame(m_upperFrame);
    m_folderBox->setObjectName(u"folderBox"_s);
    m_folderBox->setAutoFillBackground(true);
    QPalette grey = m_folderBox->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    grey.setColor(QPalette::WindowText, Qt::white);
    m_folderBox->setPalette(grey);
    auto* prefix = new QLabel(u" БД: "_s, m_folderBox);
    QPalette yellow = prefix->palette();
    yellow.setColor(QPalette::WindowText, QColor(255, 255, 0));
    prefix->setPalette(yellow);
    m_folderLabel = new QLabel(m_folderBox);
    m_folderLabel->setObjectName(u"folderLabel"_s);
    // An 8-point font for both the prefix and the folder label.
    QFont small = m_folderLabel->font();
    small.setPointSize(8);
    prefix->setFont(small);
    m_folderLabel->setFont(small);
    auto* captionRow = new QHBoxLayout(m_folderBox);
    captionRow->setContentsMargins(2, 2, 2, 2);
    captionRow->setSpacing(0);
    captionRow->addWidget(prefix);
    captionRow->addWidget(m_folderLabel, 1);

    m_quickButton =
        MakeDbLoginButton(u"..."_s, u"quickSwitch"_s,
                          u"Бързо превключване между отделните бази данни на Brinvastel"_s, m_upperFrame);
    // A fixed size, so the caption frame, added with stretch 1, takes the row's spare width.
    m_quickButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_restoreButton = MakeDbLoginButton(
        u"Възстановяване на БД от архив"_s, u"restore"_s,
        u"Възстановяване на информацията от предварително създаден архив на базата данни"_s, m_upperFrame);
    m_toggleButton = MakeDbLoginButton(
        u"Бази данни"_s, u"toggleList"_s,
        u"Показва или скрива списъка с бази данни на Brinvastel и средствата за управлението им"_s,
        m_upperFrame);

    m_list = new CSortedListCtrl(m_upperFrame);
    m_list->setObjectName(u"folders"_s);
    m_list->setToolTip(
        u"Изберете ред от списъка, ако желаете да го активирате (чрез поставяне на отметка) или да "
        u"го изтриете"_s);
    // One column, DPI-scaled; the header is hidden and the last section stretched so the column
    // fills the list.
    m_list->InsertColumn(0, u"път към базата данни"_s, Qt::AlignLeft, CBrinvastelApp::ScaleForDpi(200, 1));
    m_list->horizontalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setShowGrid(true);
    // Rows must stay in m_folders order: row indices are used directly as m_folders indices in
    // RedrawList, OnDeletePath and ActivateRow.
    m_list->DisableSorting();

    m_addButton = MakeDbLoginButton(
        u"Добавяне на път към база данни"_s, u"addFolder"_s,
        u"Добавяне на пък към база данни на Brinvastel, която след това може да бъде активирана"_s,
        m_upperFrame);
    m_addButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    m_deleteButton = MakeDbLoginButton(
        u"  Изтрий"_s, u"deleteFolder"_s,
        u"Премахва от списъка пътя към избраната база данни (без да изтрива самите данни)"_s, m_upperFrame);
    m_deleteButton->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));

    auto* topRow = new QHBoxLayout;
    topRow->addWidget(m_folderBox, 1);
    topRow->addWidget(m_quickButton);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_restoreButton);
    buttonRow->addWidget(m_toggleButton);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_addButton);
    listButtons->addWidget(m_deleteButton);
    auto* upper = new QVBoxLayout(m_upperFrame);
    upper->addLayout(topRow);
    upper->addLayout(buttonRow);
    upper->addWidget(m_list);
    upper->addLayout(listButtons);

    auto* lowerFrame = new QGroupBox(this);
    lowerFrame->setObjectName(u"lowerFrame"_s);
    auto* userLabel = new QLabel(u"Потребител:"_s, lowerFrame);
    m_users = new QComboBox(lowerFrame);
    m_users->setObjectName(u"users"_s);
    m_users->setToolTip(
        u"Изберете от списъка потребителското име, с което искате да влезете в активната база "
        u"данни на Brinvastel"_s);
    auto* passwordLabel = new QLabel(u"Парола:"_s, lowerFrame);
    m_password = new QLineEdit(lowerFrame);
    m_password->setObjectName(u"password"_s);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setToolTip(
        u"Впишете паролата, която съответства на потребителя на базата данни, избран по-горе"_s);
    auto* lower = new QGridLayout(lowerFrame);
    lower->addWidget(userLabel, 0, 0);
    lower->addWidget(m_users, 0, 1);
    lower->addWidget(passwordLabel, 1, 0);
    lower->addWidget(m_password, 1, 1);
    lower->setColumnStretch(1, 1);

    m_loginButton = new QPushButton(u"Вход"_s, this);
    m_loginButton->setObjectName(u"ok"_s);
    // Enter presses the login button, which runs accept.
    m_loginButton->setDefault(true);
    m_exitButton = MakeDbLoginButton(u"Изход"_s, u"exit"_s, QString(), this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_loginButton);
    bottom->addWidget(m_exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_upperFrame);
    layout->addWidget(lowerFrame);
    layout->addLayout(bottom);
    // A fixed size lets LayoutList grow or shrink the dialog when it shows or hides the list.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_upperFrame->setMinimumWidth(CBrinvastelApp::ScaleForDpi(420, 1));

    // The menu lives as long as the dialog and is refilled by LoadDatabaseList.
    m_quickMenu = new QMenu(this);
    m_quickMenu->setObjectName(u"quickMenu"_s);

    connect(m_quickButton, &QPushButton::clicked, this, &CDBManagerLoginDlg::OnShowQuickMenu);
    connect(m_quickMenu, &QMenu::triggered, this, [this](QAction* action) {
        // The command is copied out of the action before the callback is queued, so the callback
        // does not depend on an action that a refill or delete may remove.
        CommandMenu::RunAfterMenu(this, [this, folder = action->data().toInt()] { OnQuickSwitch(folder); });
    });
    connect(m_restoreButton, &QPushButton::clicked, this, &CDBManagerLoginDlg::OnRestore);
    connect(m_toggleButton, &QPushButton::clicked, this, &CDBManagerLoginDlg::OnToggleList);
    connect(m_addButton, &QPushButton::clicked, this, &CDBManagerLoginDlg::OnAddPath);
    connect(m_deleteButton, &QPushButton::clicked, this, &CDBManagerLoginDlg::OnDeletePath);
    connect(m_loginButton, &QPushButton::clicked, this, &CDBManagerLoginDlg::accept);
    connect(m_exitButton, &QPushButton::clicked, this, &CDBManagerLoginDlg::reject);
    // Handled once the list has finished with the click or key that ticked the box.
    connect(
        m_list->Model(), &SortedListModel::checkToggled, this,
        [this](int row, bool) { OnRowCheckToggled(row); }, Qt::QueuedConnection);
    // A change of selection re-enables or disables the delete button.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CDBManagerLoginDlg::UpdateControls);
    // Picking a user moves the focus to the password.
    connect(m_users, &QComboBox::activated, this, [this] {
        FocusAndSelectAll(m_password);
        UpdateControls();
    });
    connect(m_password, &QLineEdit::textChanged, this, &CDBManagerLoginDlg::UpdateControls);
}

CDBManagerLoginDlg::~CDBManagerLoginDlg() = default;

// The first show runs OnInitDialog once; later shows load nothing again.
void CDBManagerLoginDlg::showEvent(QShowEvent* event) {
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CDBManagerLoginDlg::OnInitDialog() {
    // The list must be loaded before UpdateCaptionLabel reads its count, and the users before
    // SelectLastLogin searches them.
    LayoutList();
    m_dbFolderText = CBrinvastelDoc::GetDBFolder(0);
    LoadDatabaseList();
    UpdateCaptionLabel();
    LoadUsers();
    // SelectLastLogin returns true whenever a last login is stored, so focus goes to the password
    // even when no user matched.
    if (SelectLastLogin())
        FocusAndSelectAll(m_password);
    else if (m_users->isEnabled())
        FocusAndSelectAll(m_users);
    UpdateControls();
}

void CDBManagerLoginDlg::LoadDatabaseList() {
    // Emptied first, so reloading never duplicates menu entries.
    m_quickMenu->clear();
    m_folders.Load(CBrinvastelDoc::GetDBFolder(0));
    for (int row = 0; row < m_folders.Count(); ++row)
        AppendMenuFolder(ActiveFolderCommand + m_folders.Slot(row), m_folders.Folder(row));
    RedrawList();
}

void CDBManagerLoginDlg::AppendMenuFolder(int command, const QString& folder) {
    QAction* action = m_quickMenu->addAction(DbFolderMenuText(folder));
    action->setData(command);
    if (command == ActiveFolderCommand) {
        // The active folder: ticked, never chosen.
        action->setCheckable(true);
        action->setChecked(true);
        action->setEnabled(false);
    }
}

// A linear search by action data; the first match or null.
QAction* CDBManagerLoginDlg::MenuAction(int command) const {
    const QList<QAction*> actions = m_quickMenu->actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [command](const QAction* action) {
        return action->data().toInt() == command;
    });
    return found == actions.end() ? nullptr : *found;
}

void CDBManagerLoginDlg::RedrawList() {
    // The selection is kept by row index and restored only if still in range: with five rows and
    // row 4 selected, removing a row leaves four rows and nothing selected.
    const int selected = m_list->GetFirstSelectedItem();
    m_list->DeleteAllItems();
    for (int row = 0; row < m_folders.Count(); ++row) {
        m_list->InsertItem(row, m_folders.Folder(row));
        // Any ActiveCell text other than "0" ticks the row.
        m_list->Model()->SetRowCheck(row, m_folders.Cell(row, DbFolderList::ActiveCell) == u"0"_s ? 0 : 1);
    }
    if (selected >= 0 && selected < m_folders.Count())
        m_list->SelectItem(selected);
}

void CDBManagerLoginDlg::UpdateCaptionLabel() {
    // With one folder the label takes the place of the hidden "...".
    m_quickButton->setVisible(m_folders.Count() > 1);
}

void CDBManagerLoginDlg::UpdateControls() {
    // Re-read each time, since a switch may have changed the active folder.
    m_dbFolderText = CBrinvastelDoc::GetDBFolder(0);
    m_folderLabel->setText(DbFolderCaption(m_dbFolderText));
    // Users and password are enabled only when m_chooseFolderOnly is 0.
    m_users->setEnabled(m_chooseFolderOnly == 0);
    m_password->setEnabled(m_chooseFolderOnly == 0);
    m_deleteButton->setEnabled(m_list->GetFirstSelectedItem() >= 0);
    // Login needs both a chosen user and a non-empty password.
    m_loginButton->setEnabled(!UserName().isEmpty() && !m_password->text().isEmpty());
}

QString CDBManagerLoginDlg::UserName() const {
    // After LoadUsers the index is -1, so no user counts as chosen until one is picked or
    // SelectLastLogin finds one.
    return m_users->currentIndex() >= 0 ? m_users->currentText() : QString();
}

void CDBManagerLoginDlg::LoadUsers() {
    // With m_chooseFolderOnly 1 the user list is left as it stands.
    if (m_chooseFolderOnly == 1)
        return;
    m_users->clear();
    QStringList names;
    // The wait cursor covers only the document query and is restored before the result is checked.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool listed = m_doc->GetUserNames(CBrinvastelDoc::UserNames::Active, QString(), &names);
    QApplication::restoreOverrideCursor();
    if (!listed)
        return; // reported; the dialog goes on without users
    // A sorted list, as the operator reads it.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    m_users->addItems(names);
    m_users->setCurrentIndex(-1);
}

bool CDBManagerLoginDlg::SelectLastLogin() {
    // Written by accept after a successful login.
    const QString lastLogin = Profile::GetString(Profile::SessionData, OptionKeys::kLastLoginID);
    if (lastLogin.isEmpty())
        return false;
    for (int index = 0; index < m_users->count(); ++index) {
        // A case-insensitive prefix match; the first in sorted order wins, so a stored "admin"
        // selects whichever of "ADMIN" or "Administrator" comes first.
        if (m_users->itemText(index).startsWith(lastLogin, Qt::CaseInsensitive)) {
            m_users->setCurrentIndex(index);
            break;
        }
    }
    return true;
}

void CDBManagerLoginDlg::LayoutList() {
    // Only a value of 1 shows the list and its buttons.
    const bool shown = m_listShown == 1;
    m_list->setVisible(shown);
    m_addButton->setVisible(shown);
    m_deleteButton->setVisible(shown);
    // The dialog takes the height of what is shown.
    m_upperFrame->layout()->activate();
    layout()->activate();
    adjustSize();
    // Centred over the window below it, or on the screen.
    const QRect area = parentWidget() != nullptr ? parentWidget()->window()->frameGeometry()
                       : screen() != nullptr     ? screen()->availableGeometry()
                                                 : QRect();
    if (area.isValid())
        move(area.center() - rect().center());
}

void CDBManagerLoginDlg::accept() {
    // If the operator declines to exit, the code goes on to a login attempt with whatever user and
    // password are entered.
    if (m_chooseFolderOnly == 1 && OnExit())
        return;
    const QString user = UserName();
    const QString password = m_password->text();
    if (user.isEmpty() || password.isEmpty())
        return;
    // Only -1 from LoginUser counts as success; any other value is treated as a wrong password.
    if (m_doc->LoginUser(user, password) == -1) {
        m_doc->SetCurrentUser(user);
        // Read back by SelectLastLogin on the next opening.
        Profile::WriteString(Profile::SessionData, OptionKeys::kLastLoginID, user);
        QDialog::accept();
        return;
    }
    // No limit on attempts: the password is offered for correction.
    m_password->selectAll();
    FocusAndSelectAll(m_password);
    ShowEditBalloonTip(m_password, u"Грешна парола"_s, u"Въведете вярната парола за избрания потребител."_s);
}

void CDBManagerLoginDlg::reject() {
    // Escape, closing and "Изход" never close the dialog directly; only a confirmed OnExit ends
    // the program.
    OnExit();
}

// True only when the operator confirms and the program end has been started.
bool CDBManagerLoginDlg::OnExit() {
    if (ShowMessageBox(u"Изход от Brinvastel?"_s, mb::YesNo | mb::IconQuestion, u"Изход"_s) != mb::IdYes)
        return false;
    EndProgramAfterClosingDatabase(*m_doc);
    return true;
}

void CDBManagerLoginDlg::OnRestore() {
    {
        // The inner block ends the backup dialog before the restart flag is read; no
        // restoreAllowed check applies here.
        BackupRestoreDlg dialog(m_doc, nullptr);
        dialog.exec();
    }
    if (m_doc->GetRestoreJob().restart_needed == 1)
        EndProgramAfterClosingDatabase(*m_doc);
}

void CDBManagerLoginDlg::OnToggleList() {
    // Flips between 0 and 1; any value other than 1 becomes 0 first, so 2 becomes 1.
    m_listShown = m_listShown == 1 ? 0 : 1;
    LayoutList();
    FocusAndSelectAll(m_password);
}

void CDBManagerLoginDlg::OnAddPath() {
    const QString folder = CBrinvastelDoc::BrowseForFolder(0);
    // A cancelled browse (empty) or the active folder itself adds nothing.
    if (folder.isEmpty() || folder == CBrinvastelDoc::GetDBFolder(0))
        return;
    // FindFreeSlot gives -1 when the folder is listed, 0 when no slot is free, otherwise the slot
    // to use.
    const int slot = DbFavourites::FindFreeSlot(folder);
    if (slot == -1)
        return; // listed already
    if (slot == 0) {
        ShowMessageBox(
            u"Можете да добавяте до 20 бази данни към този списък. Изтрийте някоя от вече въведените "
            u"позиции, за да освободите място за нова."_s,
            mb::Ok | mb::IconInformation, u"Достигнат лимит"_s);
        return;
    }
    // The model first, then list, menu and caption, which all read or follow it, then the stored
    // favourite.
    m_folders.Append(folder, slot);
    RedrawList();
    AppendMenuFolder(ActiveFolderCommand + slot, folder);
    UpdateCaptionLabel();
    DbFavourites::SetFolder(slot, folder);
    UpdateControls();
}

void CDBManagerLoginDlg::OnDeletePath() {
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0)
        return;
    // The active row cannot be removed.
    if (m_folders.IsActive(row)) {
        ShowMessageBox(u"Изтриването на активната база данни не е позволено."_s, mb::Ok | mb::IconInformation,
                       u"Непозволено действие"_s);
        return;
    }
    if (ShowMessageBox(u"Премахване на пътя към тази база данни?"_s, mb::YesNo | mb::IconWarning,
                       u"Потвърдете"_s) != mb::IdYes)
        return;
    const int slot = m_folders.Slot(row);
    // Only slots from FirstSlot to LastSlot are cleared in the favourites and lose their menu
    // entry; deleting the QAction takes it out of the menu.
    if (slot >= DbFavourites::FirstSlot && slot <= DbFavourites::LastSlot) {
        DbFavourites::SetFolder(slot, QString());
        delete MenuAction(ActiveFolderCommand + slot);
    }
    // The row leaves the model whatever its slot.
    m_folders.Remove(row);
    RedrawList();
    UpdateCaptionLabel();
    UpdateControls();
}

void CDBManagerLoginDlg::OnShowQuickMenu() {
    m_quickMenu->popup(m_quickButton->mapToGlobal(QPoint(0, m_quickButton->height())));
}

void CDBManagerLoginDlg::OnQuickSwitch(int command) {
    // The command back to a slot: ActiveFolderCommand + 3 gives slot 3.
    const int slot = command - ActiveFolderCommand;
    if (slot < DbFavourites::FirstSlot || slot > DbFavourites::LastSlot)
        return;
    // The folder is read from the stored favourites, not from m_folders.
    const QString folder = DbFavourites::Folder(slot);
    if (folder.isEmpty())
        return;
    int switchedSlot = 0;
    // Only a successful switch updates the menu, model and list.
    if (SwitchDatabase(folder, &switchedSlot) == 1)
        ShowSwitched(switchedSlot);
}

void CDBManagerLoginDlg::OnRowCheckToggled(int row) {
    // Queued, so this runs after the list has handled the tick; the row is selected and focused
    // first.
    m_list->SelectItem(row);
    m_list->setFocus();
    UpdateControls();
    if (!ActivateRow(row))
        RedrawList(); // the boxes show the active folder again
}

bool CDBManagerLoginDlg::ActivateRow(int row) {
    if (row < 0 || row >= m_folders.Count())
        return false;
    // Unticking the active row is refused; the redraw in OnRowCheckToggled ticks it again.
    if (m_folders.IsActive(row)) {
        ShowMessageBox(
            u"Ако желаете да деактивирате активната база данни, активирайте друга чрез поставяне на "
            u"отметката пред нея."_s,
            mb::Ok | mb::IconInformation, u"Непозволено действие"_s);
        return false;
    }
    int slot = 0;
    if (SwitchDatabase(m_folders.Folder(row), &slot) != 1)
        return false;
    ShowSwitched(slot);
    return true;
}

int CDBManagerLoginDlg::SwitchDatabase(const QString& folder, int* slot) {
    *slot = 0;
    // AlreadyActive, FolderRecorded and Opened count as success (1); NotSwitched and ProgramEnding
    // give 0.
    switch (SwitchDatabaseFolder(*m_doc, folder, m_chooseFolderOnly, slot)) {
    case DbSwitchResult::AlreadyActive:
        FocusAndSelectAll(m_users);
        return 1;
    case DbSwitchResult::FolderRecorded:
        UpdateControls();
        return 1;
    case DbSwitchResult::Opened:
        // A newly opened database has its own users, so they are reloaded and the focus chosen as
        // on the first show.
        LoadUsers();
        if (SelectLastLogin()) {
            FocusAndSelectAll(m_password);
            UpdateControls();
        } else {
            UpdateControls();
            FocusAndSelectAll(m_users);
        }
        return 1;
    case DbSwitchResult::NotSwitched:
    case DbSwitchResult::ProgramEnding:
        break;
    }
    return 0;
}

// The first active row, or -1 when none is active.
int CDBManagerLoginDlg::ActiveRow() const {
    for (int row = 0; row < m_folders.Count(); ++row) {
        if (m_folders.IsActive(row))
            return row;
    }
    return -1;
}

void CDBManagerLoginDlg::ShowSwitched(int slot) {
    // Slot 0 leaves model, menu and list as they are.
    if (slot == 0)
        return;
    // Read before Activate changes which row is active.
    const QString previousFolder = m_folders.Folder(ActiveRow());
    m_folders.Activate(slot);
    // The active entry takes the newly active folder's text and the chosen slot's entry takes the
    // folder that was left.
    if (QAction* active = MenuAction(ActiveFolderCommand))
        active->setText(DbFolderMenuText(m_folders.Folder(ActiveRow())));
    if (QAction* chosen = MenuAction(ActiveFolderCommand + slot))
        chosen->setText(DbFolderMenuText(previousFolder));
    // The tick moves to the newly active row.
    RedrawList();
    UpdateControls();
}
