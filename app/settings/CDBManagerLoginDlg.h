#pragma once

#include "app/settings/DbFolderList.h"

#include <QDialog>
#include <QString>

class CBrinvastelDoc;
class CSortedListCtrl;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// "Вход в Brinvastel": logs an operator into the active database and keeps the list of database
// folders: the active one and up to nineteen remembered ones. The operator adds and removes
// folders, activates another one (by ticking its row, pressing space on it or from the quick
// menu of "...") and restores the database from an archive. Closes with Accepted after a
// successful login only; leaving ends the program.
class CDBManagerLoginDlg : public QDialog {
    Q_OBJECT
public:
    enum ControlId {
        IDC_UPPER_FRAME = 1707,
        IDC_FOLDER_LABEL = 1003,
        IDC_QUICK_SWITCH = 1502,
        IDC_RESTORE = 1500,
        IDC_TOGGLE_LIST = 1501,
        IDC_FOLDER_LIST = 1160,
        IDC_ADD_FOLDER = 1536,
        IDC_DELETE_FOLDER = 1497,
        IDC_LOWER_FRAME = 1705,
        IDC_USER_LIST = 1056,
        IDC_PASSWORD = 1002,
        IDC_EXIT = 1015,
    };
    // The quick menu's command of the active folder; the remembered folder of slot n is this + n.
    static constexpr int ActiveFolderCommand = 153;

    // chooseFolderOnly 1: no database is logged into, a switch only records the folder.
    // listShown 1 opens with the folder list shown.
    CDBManagerLoginDlg(CBrinvastelDoc* doc, int chooseFolderOnly, int listShown, QWidget* parent = nullptr);
    ~CDBManagerLoginDlg() override;

    // "Вход".
    void accept() override;
    // Esc and the close box: the exit question.
    void reject() override;

    // The folder list's rows (what the list shows).
    const DbFolderList& Folders() const { return m_folders; }
    // The quick menu of "...".
    QMenu* QuickMenu() const { return m_quickMenu; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void LoadDatabaseList();
    void UpdateCaptionLabel();
    void UpdateControls();
    void LoadUsers();
    // Shows or hides the folder list with its two buttons.
    void LayoutList();
    // Shows the rows of m_folders in the list control.
    void RedrawList();
    // The exit question; true when the program ends.
    bool OnExit();
    void OnRestore();
    void OnToggleList();
    void OnAddPath();
    void OnDeletePath();
    void OnShowQuickMenu();
    void OnQuickSwitch(int command);
    // A row's box was ticked or cleared (click or space).
    void OnRowCheckToggled(int row);
    // Activates the folder of the row; true when it is the active one afterwards.
    bool ActivateRow(int row);
    // 1 when the folder is active afterwards (*slot: the remembered slot it came from), else 0.
    int SwitchDatabase(const QString& folder, int* slot);
    // After a switch from the slot: the rows and the quick menu show the new active folder.
    void ShowSwitched(int slot);
    // The row of the active folder, -1 when none.
    int ActiveRow() const;
    // Selects the remembered login in the user list; false when none is remembered.
    bool SelectLastLogin();
    QString UserName() const;
    // The quick menu's action of a command, null when it has none.
    QAction* MenuAction(int command) const;
    void AppendMenuFolder(int command, const QString& folder);

    CBrinvastelDoc* m_doc;
    const int m_chooseFolderOnly;
    int m_listShown;
    bool m_initialised = false;
    QString m_dbFolderText;
    DbFolderList m_folders;

    QGroupBox* m_upperFrame;
    QFrame* m_folderBox;
    QLabel* m_folderLabel;
    QPushButton* m_quickButton;
    QPushButton* m_restoreButton;
    QPushButton* m_toggleButton;
    CSortedListCtrl* m_list;
    QPushButton* m_addButton;
    QPushButton* m_deleteButton;
    QComboBox* m_users;
    QLineEdit* m_password;
    QPushButton* m_loginButton;
    QPushButton* m_exitButton;
    QMenu* m_quickMenu;
};
