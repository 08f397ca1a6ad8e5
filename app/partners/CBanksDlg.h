#pragma once

#include "app/data/records/st_bank_account.h"

#include <QDialog>

class CBrinvastelDoc;
class CNumericEdit;
class CSortedListCtrl;
class QCheckBox;
class QPushButton;
class QWidget;

// The firm's bank accounts: the list of the visible accounts and an editor below it. Every change
// is stored at once by its own button; an account that documents name is hidden, not deleted.
class CBanksDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 263;
    enum Control {
        IdcList = 1005,
        IdcNew = 1724,
        IdcChange = 1012,
        IdcDelete = 1013,
        IdcStore = 1062,
        IdcBankName = 1065,
        IdcBranch = 1067,
        IdcBic = 1068,
        IdcIban = 1069,
        IdcDefault = 1454
    };

    CBanksDlg(CBrinvastelDoc& doc, QWidget* parent = nullptr);

    // 1 after any account was stored or deleted: the opener reloads its accounts.
    int Changed() const { return m_changed; }

    // The controls, for tests that drive the dialog.
    CSortedListCtrl* List() const { return m_list; }
    CNumericEdit* Field(int id) const;
    QCheckBox* DefaultBox() const { return m_default; }
    QWidget* Editor() const { return m_editor; }
    QPushButton* Button(int id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadList();
    void UpdateButtons();
    void ShowEditor(bool show);
    void ClearEditor();
    void OnNew();
    void OnChange();
    void OnStore();
    void OnDelete();
    void OnEdited();
    // The first missing required field as a balloon on it; true when none is missing.
    bool CheckRequired();
    // Writes the account's texts into the row.
    void SetRowTexts(int row, const st_bank_account& account);
    int RowOfId(int id) const;
    void SelectRow(int row);
    bool IsEditorWidget(QObject* object) const;

    CBrinvastelDoc& m_doc;
    CSortedListCtrl* m_list;
    QPushButton* m_new;
    QPushButton* m_change;
    QPushButton* m_delete;
    QWidget* m_editor;
    CNumericEdit* m_bankName;
    CNumericEdit* m_iban;
    CNumericEdit* m_bic;
    CNumericEdit* m_branch;
    QCheckBox* m_default;
    QPushButton* m_store;
    int m_editedId = 0;
    // The account in the editor as it was loaded: its save writes only what the operator changed.
    st_bank_account m_loaded;
    int m_unsaved = 0;
    int m_changed = 0;
};
