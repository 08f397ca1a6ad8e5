#pragma once

#include "app/cash/CashListFilter.h"
#include "app/cash/CashListPrintLayout.h"
#include "app/cash/CashSummary.h"
#include "app/shell/CModuleView.h"
#include "app/shell/widgets/CColumnInfoList.h"
#include "app/shell/widgets/CPagePrintInfoList.h"
#include "platform/PrintableView.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

class CCaseFilterDlg;
class CSortedListCtrl;
class CashListLoader;
class ListColumnLayout;
class ListRow;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;
class QTimer;

// The cash register view "ПРИХОДИ И РАЗХОДИ": the firm's income and expense operations of a
// period, or their payments, in one list chosen by a tab, the period's summary below it, the
// filter panel and the commands on the selected operations. The list and the summary are loaded
// here and in CCaseDlgList.cpp; the columns in CCaseDlgColumns.cpp; the menus and settings in
// CCaseDlgMenus.cpp; the previews in CCaseDlgPreview.cpp; the printout in CCaseDlgPrint.cpp; the
// operation commands in CCaseDlgOperationCommands.cpp and the debt commands in
// CCaseDlgDebtCommands.cpp.
class CCaseDlg : public CModuleView, public PrintableView {
    Q_OBJECT
public:
    static constexpr int ViewIdCash = 20;
    // Control ids; the controls carry them as their object names.
    enum Control {
        IdcTitle = 1448,
        IdcTabs = 1450,
        IdcList = 1005,
        IdcSummary = 1160,
    };
    // Command ids of the buttons, keys and menus.
    enum Command {
        IdFilter = 1113,
        IdSearch = 1016,
        IdClearSearch = 1014,
        IdNewOperation = 1011,
        IdEditOperation = 1012,
        IdDeleteOperation = 1013,
        IdMoreActions = 1017,
        IdPrint = 1128,
        IdDebtSummary = 1783,
        IdSettingsMenu = 1115,
        IdRecalculate = 1611,
        IdMenuFilter = 33808,
        IdMenuSearch = 33809,
        IdMenuRefresh = 33810,
        IdMenuNew = 33813,
        IdMenuEdit = 33814,
        IdMenuDelete = 33815,
        IdMenuPrint = 33816,
        IdQuickSettle = 33811,
        IdSettleByDistributing = 33949,
        IdQuickPayment = 33812,
        IdPartnerDebts = 34057,
        IdPreviewBasedOn = 33820,
        IdPreviewInvoice = 33821,
        IdAutoSaldo = 33986,
        IdFontLarge = 33545,
        IdFontNormal = 33546,
        IdFontSmall = 33547,
        IdPrintedColumns = 34255,
        IdColumnChooser = 33922,
        IdDefaultColumnWidths = 33923,
    };
    // What the list shows.
    enum Mode { ModeOperations = 0, ModePayments = 1 };

    CCaseDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);
    ~CCaseDlg() override;

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;
    // A load of the list is under way.
    bool IsBusy() const override;
    bool AreWorkersRunning() const override;
    void StopWorkers() override;

    int Mode() const { return m_mode; }
    CSortedListCtrl* List() const { return m_list; }
    CSortedListCtrl* SummaryList() const { return m_summaryList; }
    QLabel* TitleLabel() const { return m_title; }
    QTabBar* Tabs() const { return m_tabs; }
    // The filter panel; null until the first pass of the event loop after the first update.
    CCaseFilterDlg* FilterPanel() const { return m_filterPanel; }
    // The search text of F3; empty when every row of the conditions is listed.
    const QString& SearchText() const { return m_searchText; }

    // ---- The list (CCaseDlgList.cpp) ----
    // The operation number (column 0) of the first selected row; 0 when none is selected.
    int SelectedOperationId() const;
    // The operation numbers of every selected row, each once, in row order.
    QList<int> SelectedOperationIds() const;
    int SelectedRowCount() const;
    // After an operation or its payments were stored: its row shows it afresh (a new operation gets
    // a row at the end; on the payments tab the list is loaded again), is selected and the list
    // has the focus; the summary follows.
    void ShowOperation(int recId);
    // After an operation was deleted: its rows go and the summary follows.
    void RemoveOperation(int recId);
    // Loads the list and, with the automatic balance on, the summary for the panel's applied
    // conditions and the search text.
    void Reload();
    // The summary for the panel's applied conditions, now.
    void RecalculateSummary();
    // The conditions the list is loaded for: the panel's last applied ones, the active store's and
    // the search's.
    CashListFilter CurrentFilter() const;

    // ---- Enabling (CCaseDlg.cpp) ----
    // The buttons' enabled state from the selection and the mode.
    void UpdateControls();
    // Whether a command of the menus can run now.
    bool IsCommandEnabled(int commandId) const;

    // ---- Operation commands (CCaseDlgOperationCommands.cpp) ----
    void OnNewOperation();    // F5
    void OnEditOperation();   // F6, double click, Enter in the list
    void OnDeleteOperation(); // Delete

    // ---- Debt commands (CCaseDlgDebtCommands.cpp) ----
    void OnDebtSummary();          // the debts of the selected operation's partner
    void OnPartnerDebts();         // the debts of the selected operations' partners
    void OnQuickSettle();          // closes the debts of the selected operations
    void OnSettleByDistributing(); // the same, distributing an entered sum
    void OnQuickPayment();         // a payment to the selected operation

    // ---- Previews (CCaseDlgPreview.cpp) ----
    void OnPreviewBasedOnDocument();
    void OnPreviewInvoice();

    // ---- Print (CCaseDlgPrint.cpp) ----
    // F9: the list's printout in the print preview.
    void OnPrintButton();
    // The printed columns chosen by the operator.
    void OnPrintedColumns();
    // Reads the printed-columns layout, the default one when it is missing or of another version.
    void ReadPrintedColumns();
    // The printed-columns layout as read at the first update.
    const CColumnInfoList& PrintedColumns() const { return m_printedColumns; }
    void OnBeginPrinting(PrintDC& dc, PrintInfo& info) override;
    // The list's printout with these options.
    CashListPrintLayout PrintLayout(const CashListPrintLayout::Options& options) const;
    void OnPrepareDC(PrintDC& dc, PrintInfo& info) override;
    void OnPrint(PrintDC& dc, PrintInfo& info) override;

    // ---- Menus and settings (CCaseDlgMenus.cpp) ----
    // The operations menu with the command ids of its entries, for the list's right click.
    QMenu* BuildOperationsMenu(bool shortened);
    QMenu* BuildSettingsMenu();
    // Whether the summary is recalculated with every load (Settings "CashRegisterAutoSaldo").
    bool AutoBalance() const { return m_autoBalance != 0; }

private:
    void BuildControls();
    void InstallKeyMap();
    void SetToolTips();
    void SetButtonIcons();
    void CreateFilterPanel();
    void OnFilterButton();
    void OnSearch();
    void OnClearSearch();
    void OnTabChange(int tab);
    void OnReloadRequest();

    // Columns (CCaseDlgColumns.cpp).
    void SetupColumns();
    void SetupSummaryList();
    QList<int> ListColumns() const;
    int ListIdOfMode() const;
    bool HasStoreColumn() const;

    // Loading (CCaseDlgList.cpp).
    void StartLoad(bool withSummary);
    void TakeLoadedRows();
    void AppendRows(const std::vector<ListRow>& rows);
    void ShowSummary(const CashSummary& summary);
    int FindOperationRow(int recId, int from = 0) const;

    // Menus (CCaseDlgMenus.cpp).
    void OnMoreActions();
    void OnSettingsMenu();
    void OnAutoSaldo();
    void OnFontSize(int commandId);
    void PlaceSummaryList(bool showButton);
    void ReadBalanceOption();

    QLabel* m_title = nullptr;
    QTabBar* m_tabs = nullptr;
    CSortedListCtrl* m_list = nullptr;
    CSortedListCtrl* m_summaryList = nullptr;
    QPushButton* m_recalculateButton = nullptr;
    ListColumnLayout* m_columnLayout = nullptr;
    CCaseFilterDlg* m_filterPanel = nullptr;
    QTimer* m_balanceTimer = nullptr;
    std::unique_ptr<CashListLoader> m_loader;
    QString m_searchText;
    CColumnInfoList m_printedColumns;
    // What every page of the running print job prints with.
    CashListPrintLayout::Options m_printOptions;
    CPagePrintInfoList m_pages;
    int m_mode = ModeOperations;
    int m_autoBalance = 1;
    // A selection change waits for the event loop before the buttons follow it.
    bool m_updatePending = false;
};
