#pragma once

#include "app/shell/widgets/ListRowStore.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class CBrinvastelDoc;
class CSortedListCtrl;
class ListColumnLayout;
class PartnerListLoader;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTimer;
struct st_partner;

// The partner picker: documents, dialogs and reports choose one customer or supplier here. The
// list is filtered by kind (three tabs), by the hidden flag and by a search text applied while the
// operator types, and it always keeps the caller's current partner. Partners are created, changed,
// hidden and shown again from here at once, and the quick reports on a partner open from here.
class CContragentSelectionDlg : public QDialog {
    Q_OBJECT
public:
    enum Control {
        IdOk = 1,
        IdCancel = 2,
        IdcList = 1005,
        IdcNew = 1011,
        IdcChange = 1012,
        IdClearSearch = 1014,
        IdcFind = 1016,
        IdcClear = 1018,
        IdcTabs = 1450,
        IdcShowHidden = 1454,
        IdcSearch = 1753,
        IdDebts = 33928,
        IdItemCodes = 33932,
        IdItemDiscounts = 33933,
        IdItemPrices = 33934,
        IdHide = 33966,
        IdUnhide = 33967,
        IdSales = 34216,
        IdDeliveries = 34221,
        IdFocusSearch = 34243
    };

    // listMode: 0 all partners, 1 customers, 2 suppliers. The record is accepted and not read.
    CContragentSelectionDlg(CBrinvastelDoc* doc, int partnerId, int listMode, int chooseNewPartner,
                            st_partner* record = nullptr, QWidget* parent = nullptr);
    ~CContragentSelectionDlg() override;

    // After Accepted: the chosen partner's id and name.
    int PartnerId() const { return m_partnerId; }
    QString PartnerName() const { return m_partnerName; }

    // Runs a command of the buttons, keys and menus; false for an unknown id.
    bool HandleCommand(int commandId);

    // The list's cell by its column (0 name ... 7 МОЛ).
    QString CellText(int row, int column) const;
    int RowCount() const { return m_rows.RowCount(); }
    bool IsLoading() const { return m_loader != nullptr; }
    CSortedListCtrl* List() const { return m_list; }
    QLineEdit* SearchField() const { return m_search; }
    QTabBar* Tabs() const { return m_tabs; }
    QCheckBox* ShowHiddenBox() const { return m_showHidden; }
    // The button of a command; null for a command without one.
    QPushButton* Button(int id) const;
    // The list's right-click menu.

signals:
    void loadFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // CContragentSelectionDlg.cpp: building, loading, searching and choosing.
    void BuildControls();
    void ConnectControls();
    // Loads the list with the current filters; `then` runs once that load is complete.
    void LoadList(std::function<void()> then = {});
    void TakeLoadedRows();
    void FinishLoad();
    void OnFind();
    void OfferHiddenPartners(std::function<void()> then);
    void OnClearSearch();
    void OnChoose();
    void FocusList();
    bool SearchFieldKey(int key);

    // CContragentSelectionDlgList.cpp: columns, painting, sorting and type-ahead.
    void BuildColumns();
    void OnHeaderClick(int column, int button);

    // CContragentSelectionDlgCommands.cpp: the commands on partners, the buttons and the menu.
    void BuildContextMenu();
    bool IsMenuCommandEnabled(int commandId) const;
    void UpdateButtons();
    QList<int> SelectedRows() const;
    // The selected row when exactly one is; else -1, after telling the operator when several are.
    int OnlySelectedRow();
    void OnNewPartner();
    void OnEditPartner();
    void OnHidePartners(int hidden);
    void OnPartnerDocuments(int commandId);
    void OnPartnerReport(int commandId);

    CBrinvastelDoc* m_doc;
    int m_partnerId;
    QString m_partnerName;
    int m_listMode;
    const int m_newPartnerKind;
    const int m_chooseNewPartner;
    ListRowStore m_rows;
    std::unique_ptr<PartnerListLoader> m_loader;
    bool m_reloadPending = false;
    std::function<void()> m_afterLoad;
    bool m_firstEscapeUsed = false;
    int m_sortColumn = -1;
    bool m_sortAscending = true;

    CSortedListCtrl* m_list = nullptr;
    ListColumnLayout* m_columns = nullptr;
    QLineEdit* m_search = nullptr;
    QTabBar* m_tabs = nullptr;
    QCheckBox* m_showHidden = nullptr;
    QPushButton* m_find = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_choose = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_debts = nullptr;
    QPushButton* m_deliveries = nullptr;
    QPushButton* m_sales = nullptr;
    QTimer* m_searchTimer = nullptr;
    QTimer* m_buttonsTimer = nullptr;
};
