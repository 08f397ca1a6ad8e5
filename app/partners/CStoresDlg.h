#pragma once

#include "app/data/StoresData.h"
#include "app/data/records/st_store.h"

#include <QDialog>
#include <QList>
#include <QString>

class CBrinvastelDoc;
class CNumericEdit;
class CSortedListCtrl;
class QCheckBox;
class QListWidget;
class QPushButton;

// The firm's stores: the list of every store (hidden ones marked) and an editor below it with the
// invoice-number range and the users allowed in the store. "запис" stores the editor's store; a
// store that documents use is hidden instead of deleted.
class CStoresDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 151;
    enum Control {
        IdcList = 1005,
        IdcNew = 1011,
        IdcChange = 1012,
        IdcDelete = 1013,
        IdcSearch = 1016,
        IdcClearSearch = 1018,
        IdcStore = 1207,
        IdcName = 1020,
        IdcCity = 1055,
        IdcMol = 1060,
        IdcInvoiceTo = 1552,
        IdcInvoiceFrom = 1553,
        IdcUsers = 1160,
        IdcAuto = 1454,
        IdcHidden = 1597
    };

    CStoresDlg(CBrinvastelDoc& doc, QWidget* parent = nullptr);

    // The controls, for tests that drive the dialog.
    CSortedListCtrl* List() const { return m_list; }
    CNumericEdit* Field(int id) const;
    QCheckBox* CheckBox(int id) const;
    QListWidget* Users() const { return m_users; }
    QPushButton* Button(int id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    void FillUsers(const QString& allowed);
    QString CheckedUsers() const;
    void SetControlState();
    void ShowStore(const st_store& store);
    void EndEditing();
    void OnNew();
    void OnChange();
    void OnDelete();
    void OnStore();
    void OnSearch();
    void OnClearSearch();
    void OnAutoClicked();
    void OnNumberEdited(CNumericEdit* box);
    void OnEdited();
    // Tells the operator why the store's range was refused and puts the focus on its first number.
    void ShowRefusedRange(StoresData::Range range, const QString& other);
    int RowOfId(int id) const;
    bool IsEditorWidget(QObject* object) const;

    CBrinvastelDoc& m_doc;
    CSortedListCtrl* m_list;
    QPushButton* m_new;
    QPushButton* m_change;
    QPushButton* m_delete;
    QPushButton* m_search;
    QPushButton* m_clearSearch;
    CNumericEdit* m_name;
    CNumericEdit* m_city;
    CNumericEdit* m_mol;
    QCheckBox* m_auto;
    CNumericEdit* m_from;
    CNumericEdit* m_to;
    QCheckBox* m_hidden;
    QListWidget* m_users;
    QPushButton* m_store;
    QString m_fromShown; // the numbers before the last edit, restored when it is refused
    QString m_toShown;
    QString m_searchText;
    QList<st_store> m_stores; // every store as loaded, the listed ones among them
    st_store m_shown;         // the store the editor shows, as loaded
    int m_unsaved = 0;
    int m_creating = 0;
    int m_editing = 0;
    int m_editedId = -1;
};
