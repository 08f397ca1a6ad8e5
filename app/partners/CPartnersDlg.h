#pragma once

#include "app/partners/PartnerListRows.h"
#include "app/shell/CModuleView.h"
#include "app/shell/widgets/CColumnInfoList.h"
#include "app/shell/widgets/CPagePrintInfoList.h"
#include "app/shell/widgets/ListRowStore.h"
#include "platform/PrintableView.h"

#include <QElapsedTimer>
#include <memory>

class CNumericEdit;
class CSortedListCtrl;
class QKeyEvent;
class QMenu;
class QKeySequence;
class QPushButton;
class QTabBar;
class QTimer;
struct st_partner;

// The partners register: every customer and supplier in one list, filtered by kind tab and by a
// search text, loaded in the background; new partners and changes go through the partner card.
// The listed rows print as a ruled table (CPartnersDlgPrint.cpp).
class CPartnersDlg : public CModuleView, public PrintableView {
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
    // The printout and the module settings menu (button 1115) with its entries.
    enum SettingsCommand {
        IdcSettings = 1115,
        IdPrint = 1128,
        IdFontLarge = 33572,
        IdFontNormal = 33573,
        IdFontSmall = 33574,
        IdPayCash = 34026,
        IdPayBank = 34027,
        IdPayCashOnDelivery = 34136,
        IdPayCard = 34257,
        IdPrintedColumns = 34255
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

    // ---- Printing (PrintableView; CPartnersDlgPrint.cpp) ----
    void OnBeginPrinting(PrintDC& dc, PrintInfo& info) override;
    void OnPrepareDC(PrintDC& dc, PrintInfo& info) override;
    void OnPrint(PrintDC& dc, PrintInfo& info) override;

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

    // Printing and the module settings menu (CPartnersDlgPrint.cpp, CPartnersDlgSettingsMenu.cpp).
    void OnPrintList();
    void ReadPrintedColumns();
    void OnPrintedColumns();
    // The module settings menu and its entries; false for another command.
    bool HandleSettingsMenuCommand(int commandId);
    QMenu* BuildSettingsMenu();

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
    QPushButton* m_settings;

    CColumnInfoList m_printColumns;
    CPagePrintInfoList m_pages;
};
