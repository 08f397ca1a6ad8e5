#pragma once

#include <QDialog>

class CBrinvastelDoc;
class QMenu;
class QPushButton;

// "Brinvastel - управление на бази данни": a start menu of four buttons. Only restoring a database
// from an archive and leaving act; creating pops up its menu of two entries that do nothing, and
// loading does nothing. Closes with Rejected from "изход" only.
class CDBManagerDlg : public QDialog {
    Q_OBJECT
public:
    enum ControlId {
        IDC_CREATE_DATABASE = 1547,
        IDC_LOAD_DATABASE = 1497,
        IDC_RESTORE_DATABASE = 1498,
        IDC_LEAVE = 1548,
    };
    enum MenuCommand { ID_CREATE_DEFAULT_FOLDER = 33457, ID_CREATE_OTHER_FOLDER = 33456 };

    // restoreAllowed 0 refuses the restore button.
    CDBManagerDlg(CBrinvastelDoc* doc, int restoreAllowed, QWidget* parent = nullptr);

    // The create button's menu, once it has been popped up; null before.
    QMenu* CreateMenu() const { return m_createMenu; }

private:
    void OnCreateDatabase();
    void OnRestore();

    CBrinvastelDoc* m_doc;
    const int m_restoreAllowed;
    QPushButton* m_createButton;
    QMenu* m_createMenu = nullptr;
};
