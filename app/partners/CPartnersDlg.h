#pragma once

#include "app/partners/PartnerListRows.h"
#include "app/shell/CModuleView.h"
#include "app/shell/widgets/ListRowStore.h"

#include <QElapsedTimer>
#include <memory>

class CNumericEdit;
class CSortedListCtrl;
class QKeyEvent;
class QKeySequence;
class QPushButton;
class QTabBar;
class QTimer;
struct st_partner;

// The partners register: every customer and supplier in one list, filtered by kind tab and by a
// search text, loaded in the background; new partners and changes go through the partner card.
class CPartnersDlg : public CModuleView {
    Q_OBJECT
public:
    static constexpr int ViewIdPartners = 29;
    enum Control {
        IdcList = 1005,
        IdcNew = 1011,
        IdcChange = 1012,
        IdDelete = 1013,
        IdcRefresh = 1014,
        IdcNewSupplier = 1015,
        IdcTabs = 1450,
        IdcSearch = 1753,
        IdFocusSearch = 1768,
        IdHide = 33966,
        IdUnhide = 33967
    };

    CPartnersDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);
    ~CPartnersDlg() override;

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;
    bool IsReloadInProgress() const override { return m_loader != nullptr; }
    bool AreWorkersRunning() const override { return m_loader != nullptr; }
    void StopWorkers() override;

    // The widgets and the rows, for tests.
    CSortedListCtrl* List() const { return m_list; }
    CNumericEdit* SearchBox() const { return m_search; }
    QTabBar* Tabs() const { return m_tabs; }
    QPushButton* Button(int id) const;
    const ListRowStore& Rows() const { return m_rows; }

signals:
    void loadFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddCommandKey(const QKeySequence& key, int commandId);
    void SetupColumns();
    void LoadList();
    void TakeLoadedRows();
    void FinishLoad();
    void UpdateButtons();
    void SelectOnlyRow(int row);
    void OnSearchChange();
    void OnRefresh();
    void OnNewPartner(bool supplier);
    void OnEditPartner();
    void OnDeletePartner();
    void OnHidePartners(int hidden);
    // The selected rows, in list order.
    QList<int> SelectedRows() const;
    bool SearchBoxKey(QKeyEvent* event);
    bool ListKey(QKeyEvent* event);

    ListRowStore m_rows;
    std::unique_ptr<PartnerListLoader> m_loader;
    QElapsedTimer m_loadClock;
    QTimer* m_searchTimer;
    QString m_searchText;
    bool m_initialised = false;

    CNumericEdit* m_search;
    QTabBar* m_tabs;
    CSortedListCtrl* m_list;
    QPushButton* m_new;
    QPushButton* m_change;
    QPushButton* m_refresh;
};
