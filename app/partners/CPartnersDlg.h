#pragma once

#include "app/partners/PartnerListRows.h"
#include "app/partners/PartnerReportCommands.h"
#include "app/shell/CModuleView.h"
#include "app/shell/widgets/CColumnInfoList.h"
#include "app/shell/widgets/CPagePrintInfoList.h"
#include "app/shell/widgets/ListRowStore.h"
#include "platform/PrintableView.h"

#include <QElapsedTimer>
#include <memory>

class CNumericEdit;
class CSortedListCtrl;
class ListColumnLayout;
class QHBoxLayout;
class QKeyEvent;
class QKeySequence;
class QMenu;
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
        IdUnhide = 33967,
        IdcMoreActions = 1116,
        IdcHelp = 1117,
        IdcImportList = 1160,
        IdcCaption = 1448,
        IdImportCsv = 1018,
        IdChooseColumns = 33922,
        IdDefaultColumnWidths = 33923,
        IdDebts = 33928,
        IdItemCodes = 33932,
        IdItemDiscounts = 33933,
        IdItemPrices = 33934,
        IdShowSales = 34216,
        IdShowDeliveries = 34221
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
    // The list's id for its column widths and its column catalogue.
    static constexpr int ColumnListId = 22;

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
    // Whether a command of the register's menus and buttons is enabled for the current selection.
    bool IsCommandEnabled(int commandId) const;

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
    // A push button of the view that runs its command through HandleCommand.
    QPushButton* MakeCommandButton(const QString& text, int id, const QString& toolTip);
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
    // The list's columns, header sort and column commands (CPartnersDlgColumns.cpp).
    void OnHeaderItemClick(int column);
    // The command buttons besides new, change and refresh, their images, and the menus 396 and
    // "ОЩЕ ДЕЙСТВИЯ" with their commands (CPartnersDlgMenus.cpp).
    void AddCommandButtons(QHBoxLayout* row);
    void SetButtonIcons();
    bool HandleListCommand(int commandId);
    QMenu* BuildListMenu(bool moreActions);
    void OnListContextMenu(const QPoint& position);
    void OnMoreActions();
    void OnPartnerDebts();
    void OnShowDocuments(PartnerReportCommands::Documents kind);
    // The partner id of the first selected row; 0 without a selection.
    int SelectedPartnerId() const;
    void OnShowHelp();
    // The partner's item codes, discounts and prices (CPartnersDlgItemData.cpp).
    void OnPartnerItemData(int commandId);
    // CSV import of new partners (CPartnersDlgImport.cpp).
    void OnImportCsv();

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
    QPushButton* m_moreActions = nullptr;
    QPushButton* m_debts = nullptr;
    QPushButton* m_deliveries = nullptr;
    QPushButton* m_sales = nullptr;
    QPushButton* m_help = nullptr;
    CSortedListCtrl* m_importList = nullptr;
    ListColumnLayout* m_columnLayout = nullptr;
    // The last header sort; the list arrives sorted by name, ascending.
    int m_sortColumn = 0;
    bool m_sortAscending = true;
};
