/*
 * Runs the login dialog: it lists user names from the document, takes a password, and has the
 * document check it. On success it makes that user the document's current user and saves the name
 * in the profile, so the next login can preselect it. The set-up runs on the first show rather
 * than in the constructor, so a SetChooseUserMode call made between construction and show takes
 * effect. The user list is filled again each time its popup opens, through the signals of
 * UserListCombo. In the choose-user form the password controls are hidden, and accepting only
 * records the chosen name.
 */
#include "app/shell/CLoginDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/ChildSignals.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The SessionData key under which the last logged-in name is written after a successful login and
// read back on opening.
const QString LastLoginKey = OptionKeys::kLastLoginID;

// The user list: filled again each time it drops down, and the focus goes on to the password box
// when it closes.
class UserListCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    // The signal goes out before the base shows the list, so FillUserList, connected to it, has
    // refilled the items the popup then displays.
    void showPopup() override {
        emit popupAboutToShow();
        QComboBox::showPopup();
    }
    // The signal goes out only after the popup is gone, so moving the focus to the password box is
    // not undone by the closing list.
    void hidePopup() override {
        QComboBox::hidePopup();
        emit popupHidden();
    }

signals:
    void popupAboutToShow();
    void popupHidden();
};

} // namespace

// adminOnly is only ever compared with 1; any other value leaves the list to the form the dialog
// is in.
CLoginDlg::CLoginDlg(CBrinvastelDoc* doc, QWidget* parent, int adminOnly)
    : QDialog(parent), m_doc(doc), m_adminOnly(adminOnly) {
    setWindowTitle(u"Вход"_s);

    auto* userLabel = new QLabel(u"&изберете потребителско име:"_s, this);
    auto* users = new UserListCombo(this);
    connect(users, &UserListCombo::popupAboutToShow, this, &CLoginDlg::FillUserList);
    // The password box is hidden in the choose-user form, so the focus moves only when the box is
    // shown.
    connect(users, &UserListCombo::popupHidden, this, [this] {
        if (m_passwordEdit->isVisible())
            FocusAndSelectAll(m_passwordEdit);
    });
    m_users = users;
    m_users->setObjectName(u"users"_s);
    m_users->setMinimumWidth(220);
    userLabel->setBuddy(m_users);

    m_passwordLabel = new QLabel(u"въведете вашата па&рола:"_s, this);
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(u"password"_s);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordLabel->setBuddy(m_passwordEdit);

    m_ok = new QPushButton(u"Вход"_s, this);
    m_ok->setObjectName(u"ok"_s);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(u"Изход"_s, this);
    m_cancel->setObjectName(u"cancel"_s);
    connect(m_ok, &QPushButton::clicked, this, &CLoginDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CLoginDlg::reject);

    auto* fields = new QVBoxLayout;
    fields->addWidget(userLabel);
    fields->addWidget(m_users);
    fields->addWidget(m_passwordLabel);
    fields->addWidget(m_passwordEdit);
    fields->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

CLoginDlg::~CLoginDlg() {
    // Hidden as it goes, the list closes its popup.
    SilenceChildSignals(this);
}

void CLoginDlg::SetChooseUserMode(const QString& excluded) {
    m_chooseUser = 1;
    m_excluded = excluded;
}

void CLoginDlg::FillUserList() {
    m_users->clear();
    using UserNames = CBrinvastelDoc::UserNames;
    // adminOnly 1 wins even in the choose-user form and gives ActiveAdministrators. m_excluded is
    // passed whichever query is chosen.
    const UserNames which = m_adminOnly == 1    ? UserNames::ActiveAdministrators
                            : m_chooseUser == 1 ? UserNames::AllBut
                                                : UserNames::Active;
    QStringList names;
    bool listed;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        listed = m_doc->GetUserNames(which, m_excluded, &names);
        // The cursor is restored before the result is tested, so a failed query does not leave the
        // wait cursor on.
        QApplication::restoreOverrideCursor();
    }
    // On failure the list stays empty, because clear() has already run.
    if (!listed)
        return;
    // The list keeps itself sorted, as the operator reads it.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    m_users->addItems(names);
    // A refilled list has no choice: the operator makes it again.
    m_users->setCurrentIndex(-1);
}

void CLoginDlg::showEvent(QShowEvent* event) {
    // The flag makes OnInitDialog run on the first show only; later shows keep the list and the
    // texts as they are.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CLoginDlg::OnInitDialog() {
    FillUserList();
    if (m_chooseUser == 1) {
        setWindowTitle(u"Избор на потребител"_s);
        m_ok->setText(u"Избор"_s);
        m_cancel->setText(u"Отказ"_s);
        m_passwordLabel->hide();
        m_passwordEdit->hide();
        return;
    }
    // An empty stored name leaves nothing preselected and the focus where it is.
    const QString lastLogin = Profile::GetString(Profile::SessionData, LastLoginKey);
    if (lastLogin.isEmpty())
        return;
    for (int index = 0; index < m_users->count(); ++index) {
        // The match is a case-insensitive prefix in sorted order. For example, a stored "ivan"
        // selects whichever of "Ivan Petrov" and "Ivanka" sorts first.
        if (m_users->itemText(index).startsWith(lastLogin, Qt::CaseInsensitive)) {
            m_users->setCurrentIndex(index);
            break;
        }
    }
    // The password box gets the focus even when no entry matched the stored name.
    FocusAndSelectAll(m_passwordEdit);
}

void CLoginDlg::accept() {
    // An index of -1, as after a refill, gives an empty name and so the "choose a user" balloon.
    m_username = m_users->currentIndex() >= 0 ? m_users->currentText() : QString();
    m_password = m_passwordEdit->text();
    if (m_username.isEmpty()) {
        ShowBalloonAtWindow(u"Изберете потребител"_s,
                            u"Изберете потребител от списъка или натиснете бутона за изход."_s,
                            QPointer<QWidget>(m_users));
        return;
    }
    if (m_chooseUser == 1) {
        QDialog::accept();
        return;
    }
    if (m_password.isEmpty()) {
        FocusAndSelectAll(m_passwordEdit);
        ShowEditBalloonTip(m_passwordEdit, u"Въведете парола"_s, QString());
        return;
    }
    // Any result other than -1 is treated as a refused login. The dialog stays open with the
    // password selected, ready to be typed again.
    if (m_doc->LoginUser(m_username, m_password) != -1) {
        m_passwordEdit->selectAll();
        m_passwordEdit->setFocus();
        ShowEditBalloonTip(m_passwordEdit, u"Грешна парола"_s,
                           u"Въведете вярната парола за избрания потребител."_s);
        return;
    }
    // The current user is set and the name remembered only after the login is accepted.
    m_doc->SetCurrentUser(m_username);
    Profile::WriteString(Profile::SessionData, LastLoginKey, m_username);
    QDialog::accept();
}

#include "CLoginDlg.moc"
