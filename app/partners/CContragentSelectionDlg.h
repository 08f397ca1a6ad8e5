#pragma once

#include "app/shell/widgets/ListRowStore.h"

#include <QDialog>
#include <QString>
#include <memory>

class CBrinvastelDoc;
class CSortedListCtrl;
class PartnerListLoader;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTimer;
struct st_partner;

// The partner picker: documents, dialogs and reports choose one customer or supplier here. The
// list is filtered by kind (three tabs), by the hidden flag and by a search text applied while the
// operator types, and it always keeps the caller's current partner. A partner created here through
// the card is stored at once and, when the caller asks for it, chosen.
class CContragentSelectionDlg : public QDialog {
    Q_OBJECT
public:
    // listMode: 0 all partners, 1 customers, 2 suppliers. The record is accepted and not read.
    CContragentSelectionDlg(CBrinvastelDoc* doc, int partnerId, int listMode, int chooseNewPartner,
                            st_partner* record = nullptr, QWidget* parent = nullptr);
    ~CContragentSelectionDlg() override;

    // After Accepted: the chosen partner's id and name.
    int PartnerId() const { return m_partnerId; }
    QString PartnerName() const { return m_partnerName; }

    // The list's cell by its column (0 name ... 7 МОЛ).
    QString CellText(int row, int column) const;
    int RowCount() const { return m_rows.RowCount(); }
    bool IsLoading() const { return m_loader != nullptr; }
    CSortedListCtrl* List() const { return m_list; }
    QLineEdit* SearchField() const { return m_search; }
    QTabBar* Tabs() const { return m_tabs; }

signals:
    void loadFinished();

private:
    void BuildColumns();
    void LoadList();
    void TakeLoadedRows();
    void FinishLoad();
    void OnChoose();
    void OnNewPartner();
    void OnEditPartner();
    void OnClearSearch();
    void UpdateButtons();
    void FocusList();
    bool eventFilter(QObject* watched, QEvent* event) override;

    CBrinvastelDoc* m_doc;
    int m_partnerId;
    QString m_partnerName;
    int m_listMode;
    const int m_newPartnerKind;
    const int m_chooseNewPartner;
    ListRowStore m_rows;
    std::unique_ptr<PartnerListLoader> m_loader;
    bool m_reloadPending = false;
    CSortedListCtrl* m_list = nullptr;
    QLineEdit* m_search = nullptr;
    QTabBar* m_tabs = nullptr;
    QCheckBox* m_showHidden = nullptr;
    QPushButton* m_choose = nullptr;
    QPushButton* m_clear = nullptr;
    QTimer* m_searchTimer = nullptr;
};
