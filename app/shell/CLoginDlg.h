#pragma once

#include <QDialog>
#include <QString>

class CBrinvastelDoc;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Вход": the operator picks a user name and logs in with its password; a successful login makes
// that user the document's current user. In its choose-user form it only picks a name.
class CLoginDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids of the dialog, as the program's other parts name them.
    enum ControlId { IDC_USER_LIST = 1056, IDC_PASSWORD = 1002, IDC_PASSWORD_LABEL = 1679 };

    // adminOnly 1 lists only the active administrators.
    CLoginDlg(CBrinvastelDoc* doc, QWidget* parent, int adminOnly);
    ~CLoginDlg() override;

    // Switches to the choose-user form, listing every user but `excluded` (when not empty); call
    // before showing the dialog.
    void SetChooseUserMode(const QString& excluded);
    // The chosen user name.
    QString GetSelectedUser() const { return m_username; }

    // Fills the list again from the users table (done on opening and on every drop-down).
    void FillUserList();

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The list's query for the form the dialog is in.
    void OnInitDialog();

    CBrinvastelDoc* m_doc;
    int m_adminOnly;
    int m_chooseUser = 0;
    QString m_excluded;
    QString m_username;
    QString m_password;
    bool m_initialised = false;

    QComboBox* m_users;
    QLabel* m_passwordLabel;
    QLineEdit* m_passwordEdit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
