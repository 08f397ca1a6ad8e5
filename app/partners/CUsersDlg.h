#pragma once

#include "app/data/UsersData.h"
#include "app/data/records/st_user.h"

#include <QDialog>

class CBrinvastelDoc;
class CNumericEdit;
class CSortedListCtrl;
class QCheckBox;
class QKeyEvent;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "потребители и права за достъп": the users of the program, an editor for one user with the tree of
// its rights and the stores it may work in. A password is typed twice and stored only as its digest.
class CUsersDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 162;
    enum Control {
        IdcList = 1005,
        IdcRights = 1036,
        IdcUserName = 1056,
        IdcSigningCode = 1057,
        IdcStores = 1160,
        IdcAdmin = 1454,
        IdcRealName = 1539,
        IdcPassword = 1540,
        IdcPasswordRepeat = 1541,
        IdcDeactivated = 1676,
        IdcNew = 1011,
        IdcEdit = 1012,
        IdcDeactivate = 1013,
        IdcGrantAll = 1014,
        IdcRevokeAll = 1015,
        IdcCopyRights = 1016,
        IdcAllStores = 1017,
        IdcStore = 1133,
        IdcExit = 2
    };

    CUsersDlg(CBrinvastelDoc& doc, QWidget* parent = nullptr);

    // The controls, for tests that drive the dialog.
    CSortedListCtrl* List() const { return m_list; }
    CNumericEdit* Field(int id) const;
    QCheckBox* Box(int id) const;
    QPushButton* Button(int id) const;
    QTreeWidget* Rights() const { return m_rights; }
    QListWidget* Stores() const { return m_stores; }
    // The working permissions text of the user in the editor.
    QString Permissions() const { return m_permissions; }

    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadList();
    void LoadStores();
    void BuildRightsTree();
    void UpdateControls();
    // Sets the tree's checks from the permissions text.
    void SetTreeChecks(const QString& permissions);
    void SetCheck(QTreeWidgetItem* item, bool checked);
    // Empties the editor and ends creating and editing.
    void ClearEditor();
    void OnNew();
    void OnEdit();
    void OnDeactivate();
    void OnAdminClicked();
    void OnRightChanged(QTreeWidgetItem* item);
    void SetAllRights(bool granted);
    void OnCopyRights();
    void OnAllStores();
    void OnStore();
    void OnEdited();
    // Refuses with an error message and the focus on the box; always false.
    bool Refuse(const QString& text, QWidget* focus);
    // Whether the input may be stored; each refusal names its reason.
    bool CheckInput();
    bool IsOwnAccount(const QString& username) const;

    CBrinvastelDoc& m_doc;
    CSortedListCtrl* m_list;
    CNumericEdit* m_userName;
    CNumericEdit* m_realName;
    CNumericEdit* m_password;
    CNumericEdit* m_passwordRepeat;
    CNumericEdit* m_signingCode;
    QCheckBox* m_admin;
    QCheckBox* m_deactivated;
    QTreeWidget* m_rights;
    QListWidget* m_stores;
    QPushButton* m_new;
    QPushButton* m_edit;
    QPushButton* m_deactivate;
    QPushButton* m_grantAll;
    QPushButton* m_revokeAll;
    QPushButton* m_copyRights;
    QPushButton* m_allStores;
    QPushButton* m_store;
    QPushButton* m_exit;
    QString m_permissions = QString(st_user::kRightsPositions, u'1');
    st_user m_user;
    // The user in the editor as it was loaded: its save writes only what the operator changed.
    UsersData::Loaded m_loaded;
    int m_creating = 0;
    int m_editing = 0;
    int m_unsaved = 0;
    // While the dialog itself sets checks, the change handlers stay out.
    bool m_filling = false;
};
